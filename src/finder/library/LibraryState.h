#pragma once
// The lookup library's shared state while one look-up runs, and its two error boxes.
//
// Every look-up sets the session it was lent, the application name for the per-user dialog
// settings and the XP-look flag, and holds its finder engine here. They are shared by every
// APFinder object in the process and keep their last values between look-ups.

#include <QString>
#include <memory>

namespace vq::xapi {
class Session;
}

namespace vq::finder {

class Finder;

extern std::shared_ptr<xapi::Session> g_objSession;
extern QString g_strRegistryApp;
extern bool g_bolXPStyle;
extern std::shared_ptr<Finder> g_objCurrentFinder;

// The application title in the captions of the look-ups that carry it.
inline const QString kApplicationTitle = QStringLiteral("VQ Sage Accpac Finder");

// The ERP's errors of g_objSession, one box each (the first three and the last two when there
// are more than five), then the list is cleared; with an empty list the program error
// (number, description) goes to ErrorMessenger instead.
void ErrorACCPAC(long number, const QString& description, const QString& label);

// One program error in a warning box titled "Sage Accpac Finder Error"; number 0 shows nothing.
void ErrorMessenger(long number, const QString& text, const QString& information, const QString& label);

}  // namespace vq::finder

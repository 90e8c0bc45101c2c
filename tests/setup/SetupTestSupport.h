#pragma once
// What the setup library's tests share: an ERP that accepts the sign-ons a test allows and
// records every attempt, settings fixtures, and typing into the windows.

#include "core/settings/RegistryHelpers.h"

#include <QLineEdit>
#include <QString>
#include <memory>
#include <QStringList>
#include <QTest>
#include <ostream>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

class QComboBox;

namespace vq::setup {
class frmSetup;
}

namespace vq::setup::test {

// The demo ERP site in this test's machine folder: companies SAMLTD and SAMINC, users ADMIN and
// CLERK whose passwords are their IDs. Without it the ERP refuses every sign-on.
void useDemoErp();
// Gives an ERP user of the demo site a password, adding the user when needed.
void setErpUser(const QString& id, const QString& password);

// Settings fixtures.
void configureCompany(int slot, const QString& databaseId);
// Users of company slot `slot` as (name, ERP password, program password) in clear; they are
// stored as the library stores them.
struct ClearUser {
    QString name;
    QString erpPassword;
    QString programPassword;
};
void configureUsers(int slot, const std::vector<ClearUser>& users);
void setSecurityValue(const QString& name, const QString& value);
void setAdminPassword(const QString& clear);

// A machine-wide value as stored, "<none>" when absent.
QString value(const QString& keyPath, const QString& name);
QString securityValue(const QString& name);
QString connectInfo(const QString& name);
QString userValue(int slot, const QString& name);
// What another program reading the settings store's file sees of a machine-wide value now (only
// what was committed): its text, or "<none>".
QString seenByAnotherProgram(const QString& keyPath, const QString& name);

// The wizard shown (`configured`: as after the gate); shown and active, as the administrator meets it.
std::unique_ptr<frmSetup> openWizard(bool configured);
std::unique_ptr<frmSetup> openActiveWizard(bool configured);
// From the option page to the page of option `option`.
void choose(frmSetup& w, int option);
// Chooses `text` in the list with the keys alone.
void chooseWithKeys(QComboBox& list, const QString& text);

// How a text reaches a box.
enum class WayIn { Typed, Pasted, Dropped };
// Puts `text` into the box (which holds the focus) that way: typed key by key, pasted with
// Ctrl+V from the clipboard, or dropped on it.
void putIn(QLineEdit* box, const QString& text, WayIn way);

// Types `text` into the box key by key, as the user would.
inline void type(QLineEdit* box, const QString& text) { QTest::keyClicks(box, text); }
inline void pressEnter(QLineEdit* box) { QTest::keyClick(box, Qt::Key_Return); }

}  // namespace vq::setup::test

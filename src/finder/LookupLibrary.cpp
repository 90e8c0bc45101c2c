// The lookup library as a server library: its one class, APFinder, and the four entry points.

#include "finder/APFinderInterface.h"
#include "finder/library/APFinder.h"
#include "platform/com/InprocServer.h"

namespace {

vq::com::InprocServer& server()
{
    static vq::com::InprocServer s({{QString::fromLatin1(vq::finder::kClsidAPFinder),
                                     QString::fromLatin1(vq::finder::kProgIdAPFinder), QStringLiteral("APFinder"),
                                     [] { return std::make_shared<vq::finder::APFinder>(); }}});
    return s;
}

}  // namespace

VQ_COM_SERVER_ENTRY_POINTS(server)

namespace vq::finder {
// The library's version block.
extern const char* const kProductName = "VQ Sage Accpac Finder";
extern const char* const kFileDescription = "Vequant Sage Accpac finder (xAPI).";
extern const char* const kFileVersion = "4.01.0002";
}  // namespace vq::finder

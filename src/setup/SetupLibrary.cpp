// The setup library as a server library: its one class, Setup, and the four entry points.

#include "platform/com/InprocServer.h"
#include "setup/Setup.h"
#include "setup/SetupInterface.h"

namespace {

vq::com::InprocServer& server()
{
    static vq::com::InprocServer s({{QString::fromLatin1(vq::setup::kClsidSetup),
                                     QString::fromLatin1(vq::setup::kProgIdSetup), QStringLiteral("Setup"),
                                     [] { return std::make_shared<vq::setup::Setup>(); }}});
    return s;
}

}  // namespace

VQ_COM_SERVER_ENTRY_POINTS(server)

namespace vq::setup {
// The library's type library.
extern const char* const kTypeLibraryName = "VQDBSetupxAPI";
extern const char* const kTypeLibraryHelp = "Setup and control the Databases and users for Vequant.";
}  // namespace vq::setup

// Class identities in the registry, server libraries registered and created by identity, their
// objects' lifetime and the library's unloading.

#include "TestServerInterface.h"

#include "platform/com/CreateObject.h"
#include "platform/com/Install.h"
#include "platform/com/Registration.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/MachineFolder.h"
#include "platform/runtime/VbError.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QLibrary>
#include <QProcess>
#include <gtest/gtest.h>

using namespace vq::com;

namespace {

QString serverLibrary() { return QDir(vq::programFolder()).filePath(QStringLiteral("libvq_test_server.so")); }

long callEntry(const char* name)
{
    QLibrary lib(serverLibrary());
    auto fn = reinterpret_cast<long (*)()>(lib.resolve(name));
    return fn ? fn() : E_FAIL;
}

// An interface no class has.
struct Missing {
    static constexpr const char* IID = "{00000000-1111-2222-3333-444444444444}";
};

long expectError(const std::function<void()>& body)
{
    try {
        body();
    } catch (const vq::VbError& e) {
        return e.number();
    }
    return 0;
}

TEST(ComRegistration, ClassesAreFoundByProgIdOrClsidAndRemoved)
{
    const ClassRegistration r{QStringLiteral("{11111111-2222-3333-4444-555555555555}"), QStringLiteral("Vq.Thing"),
                              QStringLiteral("Thing"), QStringLiteral("/opt/vq/libthing.so")};
    ASSERT_TRUE(writeRegistration(r));
    for (const QString& name : {QStringLiteral("Vq.Thing"), QStringLiteral("vq.thing"), r.clsid}) {
        auto found = findRegistration(name);
        ASSERT_TRUE(found.has_value()) << name.toStdString();
        EXPECT_EQ(found->clsid, r.clsid);
        EXPECT_EQ(found->progId, QStringLiteral("Vq.Thing"));
        EXPECT_EQ(found->library, r.library);
    }
    // Laid out where the platform keeps them.
    EXPECT_TRUE(vq::reg::openKey(vq::reg::HKEY_LOCAL_MACHINE,
                                 QStringLiteral("Software\\Classes\\CLSID\\") + r.clsid + QStringLiteral("\\InprocServer32")));

    removeRegistration(r.clsid, r.progId);
    EXPECT_FALSE(findRegistration(QStringLiteral("Vq.Thing")));
    EXPECT_FALSE(findRegistration(r.clsid));

    // A server is only ever named by an absolute path.
    EXPECT_FALSE(writeRegistration({r.clsid, r.progId, r.description, QStringLiteral("libthing.so")}));
}

TEST(ComServer, RegistersItselfAndMakesCountedObjects)
{
    EXPECT_EQ(expectError([] { CreateObject(QStringLiteral("VqTest.Counter")); }), vq::err::CannotCreateObject);
    ASSERT_EQ(registerServerLibrary(serverLibrary()), S_OK);
    auto registration = findRegistration(QStringLiteral("VqTest.Counter"));
    ASSERT_TRUE(registration);
    EXPECT_EQ(registration->library, serverLibrary());

    {
        auto first = CreateObjectAs<vq::comtest::CounterInterface>(QStringLiteral("VqTest.Counter"));
        auto second = CreateObjectAs<vq::comtest::CounterInterface>(QString::fromLatin1(vq::comtest::kCounterClsid));
        EXPECT_EQ(first->next(), 1);
        EXPECT_EQ(first->next(), 2);
        EXPECT_EQ(second->next(), 1);  // objects are separate
        EXPECT_EQ(first->alive(), 2);
        EXPECT_EQ(callEntry("DllCanUnloadNow"), S_FALSE);
        EXPECT_EQ(freeUnusedLibraries(), 0);  // objects keep their library loaded
        EXPECT_TRUE(isServerLoaded(serverLibrary()));

        // An interface the class does not have.
        EXPECT_EQ(expectError([] { CreateObjectAs<Missing>(QStringLiteral("VqTest.Counter")); }), 430);
    }
    EXPECT_EQ(callEntry("DllCanUnloadNow"), S_OK);
    EXPECT_EQ(freeUnusedLibraries(), 1);
    EXPECT_FALSE(isServerLoaded(serverLibrary()));

    // Loaded again on demand; unregistered, it cannot be created any more.
    EXPECT_EQ(CreateObjectAs<vq::comtest::CounterInterface>(QStringLiteral("VqTest.Counter"))->next(), 1);
    ASSERT_EQ(registerServerLibrary(serverLibrary(), true), S_OK);
    EXPECT_EQ(expectError([] { CreateObject(QStringLiteral("VqTest.Counter")); }), vq::err::CannotCreateObject);
}

TEST(ComServer, AMissingLibraryCannotCreate)
{
    ASSERT_TRUE(writeRegistration({QStringLiteral("{99999999-2222-3333-4444-555555555555}"), QStringLiteral("Vq.Gone"),
                                   QStringLiteral("Gone"), vq::machinePath(QStringLiteral("libgone.so"))}));
    EXPECT_EQ(expectError([] { CreateObject(QStringLiteral("Vq.Gone")); }), vq::err::CannotCreateObject);
}

TEST(ComInstall, ToolAndProgramFolderRegisterIntoThisMachine)
{
    // The tool, in its own process, writes into the same machine folder.
    QProcess tool;
    tool.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    tool.start(QDir(vq::programFolder()).filePath(QStringLiteral("vqregsvr")), {serverLibrary()});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(findRegistration(QStringLiteral("VqTest.Counter")));

    tool.start(QDir(vq::programFolder()).filePath(QStringLiteral("vqregsvr")), {QStringLiteral("/u"), serverLibrary()});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_FALSE(findRegistration(QStringLiteral("VqTest.Counter")));

    const QStringList done = registerProgramLibraries();
    EXPECT_TRUE(done.contains(serverLibrary()));
    EXPECT_TRUE(findRegistration(QStringLiteral("VqTest.Counter")));
}

}  // namespace

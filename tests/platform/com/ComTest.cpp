// Class identities in the registry, server libraries registered and created by identity, their
// objects' lifetime and the library's unloading.

#include "TestServerInterface.h"

#include "platform/com/CreateObject.h"
#include "platform/com/Install.h"
#include "platform/com/Registration.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/MachineFolder.h"
#include "platform/runtime/VbError.h"
#include "support/ModesBindingProcess.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <gtest/gtest.h>

using namespace vq::com;

namespace {

QString serverLibrary() { return QDir(vq::programFolder()).filePath(QStringLiteral("libvq_test_server.so")); }

// Resolving through QLibrary loads the server library first, so a null function pointer means
// either the library could not be loaded or it lacks the named export; both cases give E_FAIL.
long callEntry(const char* name)
{
    QLibrary lib(serverLibrary());
    auto fn = reinterpret_cast<long (*)()>(lib.resolve(name));
    return fn ? fn() : E_FAIL;
}

// An interface no class has.
struct Missing {
    // The test server's QueryInterface answers only IUnknown and the counter interface, so asking
    // for this identity gets null back and creation fails.
    static constexpr const char* IID = "{00000000-1111-2222-3333-444444444444}";
};

// Gives the number of the VbError that body throws, or 0 if body returns normally; any other
// exception passes on to the test.
long expectError(const std::function<void()>& body)
{
    try {
        body();
    } catch (const vq::VbError& e) {
        return e.number();
    }
    return 0;
}

// The same record must be reachable by ProgID and by CLSID, and removal must clear both routes.
TEST(ComRegistration, ClassesAreFoundByProgIdOrClsidAndRemoved)
{
    const ClassRegistration r{QStringLiteral("{11111111-2222-3333-4444-555555555555}"), QStringLiteral("Vq.Thing"),
                              QStringLiteral("Thing"), QStringLiteral("/opt/vq/libthing.so")};
    ASSERT_TRUE(writeRegistration(r));
    // The lowercase "vq.thing" shows that ProgID lookup ignores case, while the record keeps the
    // spelling it was written with.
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

    // Both the CLSID and the ProgID are passed, and after the call neither lookup finds anything.
    removeRegistration(r.clsid, r.progId);
    EXPECT_FALSE(findRegistration(QStringLiteral("Vq.Thing")));
    EXPECT_FALSE(findRegistration(r.clsid));

    // A server is only ever named by an absolute path.
    EXPECT_FALSE(writeRegistration({r.clsid, r.progId, r.description, QStringLiteral("libthing.so")}));
}

TEST(ComServer, RegistersItselfAndMakesCountedObjects)
{
    // Before the server registers itself, the ProgID is unknown and creation fails with
    // CannotCreateObject.
    EXPECT_EQ(expectError([] { CreateObject(QStringLiteral("VqTest.Counter")); }), vq::err::CannotCreateObject);
    // The recorded library path must equal the path passed here, as the check below compares them
    // exactly.
    ASSERT_EQ(registerServerLibrary(serverLibrary()), S_OK);
    auto registration = findRegistration(QStringLiteral("VqTest.Counter"));
    ASSERT_TRUE(registration);
    EXPECT_EQ(registration->library, serverLibrary());

    {
        // One object is made by ProgID and one by CLSID; both reach the same class.
        auto first = CreateObjectAs<vq::comtest::CounterInterface>(QStringLiteral("VqTest.Counter"));
        auto second = CreateObjectAs<vq::comtest::CounterInterface>(QString::fromLatin1(vq::comtest::kCounterClsid));
        // Each Counter has its own count: first gives 1 then 2, second starts again at 1.
        EXPECT_EQ(first->next(), 1);
        EXPECT_EQ(first->next(), 2);
        EXPECT_EQ(second->next(), 1);  // objects are separate
        // alive reads the server's shared count of live Counter objects, which is 2 while both are
        // held.
        EXPECT_EQ(first->alive(), 2);
        // While any object is alive the server answers S_FALSE, so freeUnusedLibraries frees
        // nothing and returns 0.
        EXPECT_EQ(callEntry("DllCanUnloadNow"), S_FALSE);
        EXPECT_EQ(freeUnusedLibraries(), 0);  // objects keep their library loaded
        EXPECT_TRUE(isServerLoaded(serverLibrary()));

        // An interface the class does not have.
        EXPECT_EQ(expectError([] { CreateObjectAs<Missing>(QStringLiteral("VqTest.Counter")); }), 430);
    }
    // Leaving the block releases both objects and the live count drops to 0, so the server allows
    // unloading. freeUnusedLibraries then frees exactly this one library.
    EXPECT_EQ(callEntry("DllCanUnloadNow"), S_OK);
    EXPECT_EQ(freeUnusedLibraries(), 1);
    EXPECT_FALSE(isServerLoaded(serverLibrary()));

    // Loaded again on demand; unregistered, it cannot be created any more.
    EXPECT_EQ(CreateObjectAs<vq::comtest::CounterInterface>(QStringLiteral("VqTest.Counter"))->next(), 1);
    // With true as the second argument the call removes the registration, as the failing creation
    // on the next line shows.
    ASSERT_EQ(registerServerLibrary(serverLibrary(), true), S_OK);
    EXPECT_EQ(expectError([] { CreateObject(QStringLiteral("VqTest.Counter")); }), vq::err::CannotCreateObject);
}

// The registration names an absolute path, so writeRegistration accepts it. The file is absent, so
// creation fails with the same error as an unknown class.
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
    // The child inherits this environment so that it writes into the same machine folder the
    // lookups below read.
    tool.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    tool.start(QDir(vq::programFolder()).filePath(QStringLiteral("vqregsvr")), {serverLibrary()});
    // A tool that hangs past 30 seconds stops the test instead of letting the lookup run against
    // half-written state.
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(findRegistration(QStringLiteral("VqTest.Counter")));

    tool.start(QDir(vq::programFolder()).filePath(QStringLiteral("vqregsvr")), {QStringLiteral("/u"), serverLibrary()});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_FALSE(findRegistration(QStringLiteral("VqTest.Counter")));

    // registerProgramLibraries returns the paths it registered, which must include the test
    // server.
    const QStringList done = registerProgramLibraries();
    EXPECT_TRUE(done.contains(serverLibrary()));
    EXPECT_TRUE(findRegistration(QStringLiteral("VqTest.Counter")));
}

// vqregsvr run on this test's machine folder (or `home`), bound by file modes; its exit code,
// standard output and standard error.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// If home is empty, VEQUANT_HOME is left as inherited; otherwise it points the tool at that
// folder. The 60-second wait is an EXPECT, so the exit code and output are still collected after a
// timeout.
ToolRun runTool(const QStringList& arguments, const QString& home = {})
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!home.isEmpty()) env.insert(QStringLiteral("VEQUANT_HOME"), home);
    tool.setProcessEnvironment(env);
    vq::test::startBoundByModes(tool, QDir(vq::programFolder()).filePath(QStringLiteral("vqregsvr")), arguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardOutput()),
            QString::fromLocal8Bit(tool.readAllStandardError())};
}

TEST(ComInstall, TheToolSaysWhyItCannotRegisterAndEndsInFailure)
{
    const QString readOnly = vq::test::machineHome() + QStringLiteral("/read-only machine");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // The owner keeps read and execute but loses write, so the tool cannot create its store inside
    // this folder.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    // A machine set up before (its machine key is there) whose settings store was lost: the tool
    // makes no new store in its place, as the program makes none.
    const QString lostStore = vq::test::machineHome() + QStringLiteral("/machine that lost its store");
    ASSERT_TRUE(QDir().mkpath(lostStore));
    {
        // A 32-byte machine.key with no registry.db beside it marks a machine that was set up
        // before and has lost its store.
        QFile key(lostStore + QStringLiteral("/machine.key"));
        ASSERT_TRUE(key.open(QIODevice::WriteOnly));
        key.write(QByteArray(32, 'k'));
    }
    // A plain file, so any path beneath it cannot be made into a folder ("Not a directory").
    QFile plainFile(vq::test::machineHome() + QStringLiteral("/a file"));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    struct Case {
        const char* name;
        QString home;
        QString reason;  // part of every refusal line
    };
    const Case cases[] = {
        {"read-only machine folder", readOnly, "cannot be written: the file cannot be created: Permission denied"},
        {"machine folder that cannot be made", plainFile.fileName() + QStringLiteral("/vequant"),
         "cannot be written: the file cannot be created: Not a directory"},
        {"missing machine folder in a read-only folder", readOnly + QStringLiteral("/vequant"),
         "cannot be written: the folder " + readOnly + "/vequant does not exist, and " + readOnly +
             " cannot be written by this user"},
        {"set-up machine whose store is missing", lostStore,
         "the file is missing, but Vequant was set up on this machine before (" + lostStore + "/machine.key is there)"},
    };
    // Each case runs --program-folder against its own home. It must end in exit code 1, print
    // nothing to standard output and name the server library and the settings store. The reason
    // must be given in words, not as the code 0x80004005.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = runTool({QStringLiteral("--program-folder")}, c.home);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, QString()) << "nothing was registered";
        EXPECT_TRUE(run.err.contains(serverLibrary() + QStringLiteral(" cannot be registered: the settings store ")))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.reason)) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("0x80004005"))) << "the reason, not a number";
    }
    // Gives write back to the owner once every case has run.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // In the lost-store case the tool must refuse rather than make a fresh registry.db.
    EXPECT_FALSE(QFileInfo::exists(lostStore + QStringLiteral("/registry.db"))) << "no new store was made";

    const QString noServer = QDir(vq::programFolder()).filePath(QStringLiteral("libvqruntime.so"));
    // One run names two libraries that fail in different ways: a real library without
    // DllRegisterServer and a path that does not exist. Both refusals must appear, and the run
    // still ends with 1.
    const ToolRun notAServer = runTool({noServer, QStringLiteral("/no/such/libary.so")});
    EXPECT_EQ(notAServer.exitCode, 1);
    EXPECT_TRUE(notAServer.err.contains(noServer + QStringLiteral(" cannot be registered: the library has no "
                                                                  "DllRegisterServer: it is no server library")))
        << notAServer.err.toStdString();
    EXPECT_TRUE(notAServer.err.contains(QStringLiteral("/no/such/libary.so cannot be registered: the library cannot "
                                                       "be loaded: ")))
        << notAServer.err.toStdString();

    // Unregistering from a store that cannot be written removes nothing and says so.
    const QString frozen = vq::test::machineHome() + QStringLiteral("/frozen store");
    // The first registration into a fresh home creates registry.db and succeeds, giving a store to
    // freeze.
    ASSERT_EQ(runTool({serverLibrary()}, frozen).exitCode, 0);
    const QString store = frozen + QStringLiteral("/registry.db");
    // With the store read-only, unregistering can remove nothing and must report the store path as
    // unwritable.
    ASSERT_TRUE(QFile::setPermissions(store, QFile::ReadOwner));
    const ToolRun unregister = runTool({QStringLiteral("/u"), serverLibrary()}, frozen);
    EXPECT_EQ(unregister.exitCode, 1);
    EXPECT_EQ(unregister.out, QString()) << "nothing was unregistered";
    EXPECT_TRUE(unregister.err.contains(serverLibrary() + QStringLiteral(" cannot be unregistered: the settings store ") +
                                        store + QStringLiteral(" cannot be written: ")))
        << unregister.err.toStdString();
    // Write access is restored to the store after the refusal has been checked.
    QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner);

    // "/u" with nothing to unregister is a mistake, not a success.
    const ToolRun nothingNamed = runTool({QStringLiteral("/u")});
    // Exit code 2 marks a usage mistake, apart from the 1 used for registration failures.
    EXPECT_EQ(nothingNamed.exitCode, 2);
    EXPECT_TRUE(nothingNamed.err.startsWith(QStringLiteral("vqregsvr: name the libraries to unregister")))
        << nothingNamed.err.toStdString();
}

}  // namespace

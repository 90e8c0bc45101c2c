/*
 * Checks how mapDrivePath turns Windows-style paths on drive C into paths under driveFolder(), and
 * which paths it refuses. The tests cover the accepted path shapes, the refused ones, and symbolic
 * links inside the folder. They also check that driveFolder() creates the folder, or tightens an
 * existing one, so that only its owner may use it.
 */
#include "platform/shell/DrivePath.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using vq::shell::driveFolder;
using vq::shell::mapDrivePath;

namespace {

// Each case shows one rule: the drive letter may be either case, backslashes become slashes,
// doubled slashes and "." are dropped, a bare "c:\" maps to the root itself, and blanks and
// semicolons are kept.
TEST(DrivePath, PathsOnDriveCMapIntoTheDriveFolder)
{
    const QString root = driveFolder();
    struct Case {
        const char* windows;
        QString mapped;
    };
    const Case cases[] = {
        {"c:\\autoexec.bat", root + "/autoexec.bat"},
        {"C:\\PROGRA~1\\ACCPAC\\RUNTIME", root + "/PROGRA~1/ACCPAC/RUNTIME"},
        {"c:/Reports//./Receipt_3P.rpt", root + "/Reports/Receipt_3P.rpt"},
        {"c:\\", root},
        {"c:\\folder with blanks\\a;b.txt", root + "/folder with blanks/a;b.txt"},
    };
    for (const auto& c : cases) {
        const auto mapped = mapDrivePath(QString::fromLatin1(c.windows));
        ASSERT_TRUE(mapped) << c.windows;
        EXPECT_EQ(*mapped, c.mapped) << c.windows;
    }
    // The drive folder lies inside the test environment's machine home, so these mappings never
    // touch the real user's files.
    EXPECT_TRUE(root.startsWith(vq::test::machineHome()));
}

// The drive folder is the user's alone, made so whatever the process's mask, and tightened when
// an older installation left it open.
TEST(DrivePath, TheDriveFolderIsTheUsersAlone)
{
    // Qt reports the User flags alongside the Owner flags when the current user owns the file, so
    // both sets are expected.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                         QFile::WriteUser | QFile::ExeUser;
    // A mask of 022 would leave group and others with read and execute on a new folder, so the
    // next check shows driveFolder() removes those rights itself.
    const mode_t savedMask = ::umask(022);
    QDir(driveFolder()).removeRecursively();  // made anew below
    EXPECT_EQ(QFile::permissions(driveFolder()), ownerOnly);
    ::umask(savedMask);
    // Opening the folder to others here imitates an older installation; the following
    // driveFolder() call must close it again.
    ASSERT_TRUE(QFile::setPermissions(driveFolder(), ownerOnly | QFile::ReadOther | QFile::ExeOther));
    EXPECT_EQ(QFile::permissions(driveFolder()), ownerOnly);
}

TEST(DrivePath, PathsThatWouldLeaveTheDriveAreRefused)
{
    // Refused shapes: another drive, a relative name, drive-relative "c:name", rooted without a
    // drive, a Unix path, any "..", even one that stays inside, a colon after the drive, and the
    // empty string.
    for (const char* path : {"d:\\autoexec.bat", "autoexec.bat", "c:autoexec.bat", "\\autoexec.bat",
                             "/etc/passwd", "c:\\..\\registry.db", "c:\\a\\..\\..\\x", "c:\\a\\..\\b",
                             "c:\\file:stream", ""}) {
        EXPECT_FALSE(mapDrivePath(QString::fromLatin1(path))) << path;
    }
    // A NUL character inside the path is refused as well.
    EXPECT_FALSE(mapDrivePath(QStringLiteral("c:\\a") + QChar(0) + QStringLiteral("b")));
}

TEST(DrivePath, LinksThatPointOutOfTheDriveAreRefused)
{
    QTemporaryDir outside;
    const QString root = driveFolder();
    // One link leads to a folder outside the drive, one dangles towards a missing file outside it,
    // and one is an alias for a folder inside it.
    ASSERT_TRUE(QFile::link(outside.path(), root + "/out"));
    ASSERT_TRUE(QFile::link(outside.path() + "/missing.bat", root + "/dangling.bat"));
    QDir(root).mkpath("inside");
    ASSERT_TRUE(QFile::link(root + "/inside", root + "/alias"));

    EXPECT_FALSE(mapDrivePath(QStringLiteral("c:\\out\\autoexec.bat")));
    EXPECT_FALSE(mapDrivePath(QStringLiteral("c:\\out")));
    EXPECT_FALSE(mapDrivePath(QStringLiteral("c:\\dangling.bat")));
    // A path through an inside alias is accepted even though new.txt does not exist yet.
    EXPECT_TRUE(mapDrivePath(QStringLiteral("c:\\alias\\new.txt")));
}

}  // namespace

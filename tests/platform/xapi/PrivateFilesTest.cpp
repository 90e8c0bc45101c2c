// What the program keeps on a machine is its user's alone: the machine folder and the ERP site's
// folder are made readable by that user only, and so are the registry file and the ERP
// databases with their journals.

#include "platform/registry/Registry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MachineFolder.h"
#include "vqadmin/demo/DemoData.h"
#include "platform/xapi/site/Site.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

TEST(PrivateFiles, TheMachineFolderAndEverythingMadeInItAreTheUsersAlone)
{
    const QByteArray saved = qgetenv("VEQUANT_HOME");
    const QString home = vq::test::machineHome() + "/new machine";
    qputenv("VEQUANT_HOME", QFile::encodeName(home));
    const mode_t savedMask = ::umask(022);  // the usual default, which leaves files readable by everyone

    EXPECT_EQ(vq::machineFolder(), home);
    ASSERT_TRUE(vq::reg::createKey(vq::reg::HKEY_LOCAL_MACHINE, "Software\\Sorbex\\Vequant"));
    const QString site = vq::xapi::site::Site::defaultFolder();
    vq::xapi::demo::createDemoSite(site, vq::xapi::site::HashCost::Minimal, vq::clock::today());

    EXPECT_EQ(modeOf(home), 0700);
    EXPECT_EQ(modeOf(site), 0700);
    EXPECT_EQ(modeOf(vq::reg::registryFile()), 0600);
    int files = 0;
    for (QDirIterator it(home, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        EXPECT_EQ(modeOf(file), 0600) << file.toStdString();
        ++files;
    }
    EXPECT_GT(files, 3);
    vq::reg::closeRegistry();
    ::umask(savedMask);
    qputenv("VEQUANT_HOME", saved);
}

}  // namespace

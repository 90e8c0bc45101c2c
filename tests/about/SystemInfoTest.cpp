/*
 * Tests two things: how GetKeyValue reads registry values of different types and sizes into a
 * string, and how StartSysInfo picks a program from two registry locations. StartSysInfo then
 * either starts that program through the shell or shows an "unavailable" message. setValue writes
 * the values into the test environment's registry. Each case is judged by what the environment
 * records: the shell starts in shellCalls() and the boxes in messageBoxes().
 */
#include "core/CoreTestSupport.h"
#include "about/SystemInfo.h"
#include "platform/shell/DrivePath.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vq::core;
using vq::reg::RegValue;
using vq::reg::ValueType;

namespace {

// StartSysInfo reads the value "PATH" under this key first; it names the program itself.
const QString kMsInfo = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
// Under this key the value "MSINFO" names a folder, in which StartSysInfo looks for MSINFO32.EXE.
const QString kLocation = "SOFTWARE\\Microsoft\\Shared Tools Location";

// ASSERT_TRUE inside a helper ends only the helper, so a failed write shows up as a failure but
// does not stop the test that called it.
void setValue(const QString& key, const QString& name, const RegValue& value)
{
    ASSERT_TRUE(vq::reg::createKey(HKEY_LOCAL_MACHINE, key)->setValue(name, value));
}

TEST(GetKeyValue, ReadsTextAndNumbersAndLeavesOtherTypes)
{
    const QString key = "SOFTWARE\\Test";
    setValue(key, "Text", RegValue::string("C:\\msinfo32.exe"));
    // Together with InnerNul, this shows that a trailing NUL is dropped from the text but a NUL
    // inside the text is kept.
    setValue(key, "WithNul", RegValue::raw(ValueType::String, QByteArray("abc\0", 4)));
    setValue(key, "InnerNul", RegValue::raw(ValueType::String, QByteArray("ab\0c", 4)));
    // The table expects a number to come back as hexadecimal text with the "&h" prefix, so 0x1F
    // reads as "&h1F".
    setValue(key, "Number", RegValue::dword(0x1F));
    // A binary value counts as found, but the string passed in is left untouched, so it still
    // reads "as passed".
    setValue(key, "Binary", RegValue::raw(ValueType::Binary, "zz"));
    // 1024 characters are read in full; 1025 count as not found, and the string is emptied, as it
    // is for a missing value or key.
    setValue(key, "Large", RegValue::string(QString(1025, u'x')));
    setValue(key, "Largest", RegValue::string(QString(1024, u'x')));

    struct Case {
        QString key;
        const char* name;
        bool found;
        QString value;
    };
    const Case cases[] = {
        {key, "Text", true, "C:\\msinfo32.exe"},
        {key, "WithNul", true, "abc"},
        {key, "InnerNul", true, QString("ab") + QChar(0) + "c"},
        {key, "Number", true, "&h1F"},
        {key, "Binary", true, "as passed"},
        {key, "Largest", true, QString(1024, u'x')},
        {key, "Large", false, ""},
        {key, "Missing", false, ""},
        {"SOFTWARE\\Missing", "Text", false, ""},
    };
    for (const auto& c : cases) {
        // Filling the string first shows whether GetKeyValue wrote to it, left it alone or emptied
        // it.
        QString value = "as passed";
        EXPECT_EQ(GetKeyValue(HKEY_LOCAL_MACHINE, c.key, c.name, value), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
}

TEST(StartSysInfo, StartsTheRegisteredProgramOrSaysItIsUnavailable)
{
    auto& shell = vq::test::shellCalls();
    auto& boxes = vq::test::messageBoxes();
    const QString drive = vq::shell::driveFolder();
    // "C:\Tools" in the registry maps to this folder under driveFolder(), and the empty file
    // created there makes the second location's program exist.
    QDir(drive).mkpath("Tools");
    QFile(drive + "/Tools/MSINFO32.EXE").open(QIODevice::WriteOnly);

    struct Case {
        const char* path;      // value "PATH" of the first location (nullptr: absent)
        const char* location;  // value "MSINFO" of the second location (nullptr: absent)
        bool startFails;
        QString started;       // empty: the message is shown instead
    };
    // A folder without MSINFO32.EXE gives the message. A PATH value is started as given, without
    // checking that the file exists, and it wins over the folder. A path that is not on a drive is
    // kept as it is, and a failed start gives the message.
    const Case cases[] = {
        {nullptr, nullptr, false, ""},
        {nullptr, "C:\\Empty", false, ""},  // no MSINFO32.EXE in that folder
        {nullptr, "C:\\Tools", false, drive + "/Tools/MSINFO32.EXE"},
        {"C:\\Missing\\msinfo32.exe", "C:\\Tools", false, drive + "/Missing/msinfo32.exe"},  // not tested first
        {"/usr/bin/sysinfo", nullptr, false, "/usr/bin/sysinfo"},
        {"/usr/bin/sysinfo", nullptr, true, ""},
    };
    for (const auto& c : cases) {
        // Both keys are deleted for every case so that values from the previous case do not carry
        // over.
        vq::reg::deleteKey(HKEY_LOCAL_MACHINE, kMsInfo);
        vq::reg::deleteKey(HKEY_LOCAL_MACHINE, kLocation);
        if (c.path) setValue(kMsInfo, "PATH", RegValue::string(c.path));
        if (c.location) setValue(kLocation, "MSINFO", RegValue::string(c.location));
        shell.clear();
        shell.failStarts = c.startFails;
        boxes.clear();

        StartSysInfo();

        const std::string label = std::string(c.path ? c.path : "-") + " / " + (c.location ? c.location : "-");
        if (c.started.isEmpty()) {
            EXPECT_TRUE(shell.starts.empty()) << label;
            ASSERT_EQ(boxes.shown.size(), 1u) << label;
            EXPECT_EQ(boxes.last().text, "System Information Is Unavailable At This Time");
            EXPECT_EQ(boxes.last().title, "Vequant");
            EXPECT_EQ(boxes.last().icon, vq::ui::Icon::None);
        } else {
            ASSERT_EQ(shell.starts.size(), 1u) << label;
            EXPECT_EQ(shell.starts[0].program, c.started) << label;
            EXPECT_TRUE(boxes.shown.empty()) << label;
        }
    }
}

}  // namespace

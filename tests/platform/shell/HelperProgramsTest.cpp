/*
 * Tests the helper-program starters: the help viewer, the calculator and web addresses. They run
 * against the recording shell from vq::test::shellCalls(), which keeps each program start and
 * address instead of running anything. ProgramFolder points VEQUANT_PROGRAM_DIR at a temporary
 * folder holding a vequant-defaults.ini. The calculator is then looked up from that file's
 * Programs/Calculator key or from PATH. Failures arrive as VbError exceptions whose number and
 * description the tests check.
 */
#include "platform/runtime/MachineFolder.h"
#include "platform/runtime/VbError.h"
#include "platform/shell/HelperPrograms.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vq::shell;

namespace {

// A program folder of the test's own, with its installation settings file.
class ProgramFolder {
public:
    // The folder is made before the variable is set and the settings file written, so any lookup
    // during the test finds both.
    explicit ProgramFolder(const QString& iniText)
    {
        QDir().mkpath(path());
        saved_ = qgetenv("VEQUANT_PROGRAM_DIR");
        qputenv("VEQUANT_PROGRAM_DIR", path().toLocal8Bit());
        QFile ini(QDir(path()).filePath("vequant-defaults.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(iniText.toUtf8());
    }
    ~ProgramFolder()
    {
        // When the variable was absent, qgetenv returned empty and the variable is removed again
        // rather than set to an empty value.
        if (saved_.isEmpty()) qunsetenv("VEQUANT_PROGRAM_DIR");
        else qputenv("VEQUANT_PROGRAM_DIR", saved_);
    }
    // The folder lies below the temporary directory, with a blank in its name.
    QString path() const { return dir_.path() + "/Program Files/Vequant"; }
    // An executable file in `folder`.
    static QString makeProgram(const QString& folder, const QString& name)
    {
        // Writes a shell-script header and adds the owner's execute bit, so the file counts as an
        // executable program; the returned name is the file's full path.
        QDir().mkpath(folder);
        QFile f(QDir(folder).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        return f.fileName();
    }

private:
    // dir_ outlives the destructor's body, so the environment is restored before the temporary
    // folder is deleted.
    QTemporaryDir dir_;
    QByteArray saved_;
};

// Returns the VbError number thrown by step, or 0 when nothing was thrown; any other exception
// passes through.
long errorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const vq::VbError& e) {
        return e.number();
    }
    return 0;
}

TEST(HelperPrograms, HelpViewerGetsTheHtmlHelpFileAsOneArgument)
{
    ProgramFolder folder(QString{});
    // The ".chm" name is turned into the ".html" file of the program folder, and the viewer
    // "vqhelp" is taken from that folder too.
    auto process = startHelpViewer(QStringLiteral("Vequant 54 Help.chm"));
    auto& shell = vq::test::shellCalls();
    ASSERT_EQ(shell.starts.size(), 1u);
    EXPECT_EQ(shell.starts[0].program, folder.path() + "/vqhelp");
    // The file name, blanks and all, is a single argument rather than split at its blanks.
    EXPECT_EQ(shell.starts[0].arguments, QStringList{folder.path() + "/Vequant 54 Help.html"});
    // Ending the returned process reaches the recorded process, which counts the call.
    process->terminate();
    EXPECT_EQ(shell.starts[0].process->terminateCalls, 1);
}

TEST(HelperPrograms, CalculatorComesFromTheSettingOrFromPath)
{
    QTemporaryDir bin;
    const QString onPath = ProgramFolder::makeProgram(bin.path(), "mycalc");
    const QByteArray savedPath = qgetenv("PATH");
    // PATH holds only the temporary bin folder, so mycalc is the one program a lookup on PATH can
    // find.
    qputenv("PATH", bin.path().toLocal8Bit());

    struct Case {
        QString setting;
        QString expected;  // empty: not found
    };
    // This calculator lies outside PATH, so only its absolute setting can find it.
    const QString absolute = ProgramFolder::makeProgram(bin.path() + "/opt", "calc");
    const Case cases[] = {
        {absolute, absolute},
        {"mycalc", onPath},
        {"bin/mycalc", {}},  // relative paths are not looked up
        {"nosuchcalc", {}},
    };
    for (const auto& c : cases) {
        ProgramFolder folder("[Programs]\nCalculator=" + c.setting + "\n");
        // The recording is cleared so that starts holds only this case's start.
        vq::test::shellCalls().clear();
        const long error = errorOf([] { startCalculator(); });
        auto& starts = vq::test::shellCalls().starts;
        if (c.expected.isEmpty()) {
            EXPECT_EQ(error, vq::err::FileNotFound) << c.setting.toStdString();
            EXPECT_TRUE(starts.empty()) << c.setting.toStdString();
        } else {
            ASSERT_EQ(starts.size(), 1u) << c.setting.toStdString();
            EXPECT_EQ(starts[0].program, c.expected);
            EXPECT_TRUE(starts[0].arguments.isEmpty());
        }
    }
    // Without a setting: the usual calculators on PATH, none here.
    ProgramFolder none(QString{});
    // Without a setting the usual calculator names are looked for on PATH, which holds none of
    // them, so the start fails with FileNotFound.
    EXPECT_EQ(errorOf([] { startCalculator(); }), vq::err::FileNotFound);
    qputenv("PATH", savedPath);
}

// What the user is told of a calculator that cannot be started: which one (the one set, or none
// of the usual ones) and what to do about it, in this system's words.
TEST(HelperPrograms, ACalculatorNotFoundIsNamedWithItsRemedy)
{
    const QByteArray savedPath = qgetenv("PATH");
    QTemporaryDir bin;
    qputenv("PATH", bin.path().toLocal8Bit());
    // Gives the thrown error's description, or an empty string when a calculator started.
    const auto description = [] {
        try {
            startCalculator();
        } catch (const vq::VbError& e) {
            return e.description();
        }
        return QString();
    };
    {
        ProgramFolder none(QString{});
        EXPECT_TRUE(description().startsWith("No calculator was found: none of gnome-calculator, kcalc")) << description().toStdString();
    }
    {
        ProgramFolder set("[Programs]\nCalculator=nosuchcalc\n");
        // The message quotes the setting, the key that holds it and the settings file's full path.
        EXPECT_EQ(description(), QStringLiteral("The calculator \"nosuchcalc\" that Programs/Calculator names in %1 was not found.")
                                     .arg(set.path() + "/vequant-defaults.ini"));
        // The remedy names the package to install and where to set the key, and it does not
        // mention Windows.
        const QString remedy = calculatorRemedy();
        EXPECT_TRUE(remedy.contains("x11-apps")) << remedy.toStdString();
        EXPECT_TRUE(remedy.contains("Programs/Calculator in " + set.path() + "/vequant-defaults.ini")) << remedy.toStdString();
        EXPECT_FALSE(remedy.contains("Windows"));
    }
    qputenv("PATH", savedPath);
}

TEST(HelperPrograms, WebAddressGoesToTheShell)
{
    // The address goes to the shell unchanged and is recorded as a QUrl.
    EXPECT_TRUE(openWebAddress(QStringLiteral("https://www.example.com/vequant")));
    ASSERT_EQ(vq::test::shellCalls().addresses.size(), 1u);
    EXPECT_EQ(vq::test::shellCalls().addresses[0], QUrl("https://www.example.com/vequant"));
}

}  // namespace

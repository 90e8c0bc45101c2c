/*
 * Checks how VbError carries its number, description and source, how the resume helpers swallow
 * only the error numbers they are allowed to, how the clock can be fixed and released, and where
 * the machine folder lies under the tests.
 */
#include "platform/runtime/Clock.h"
#include "platform/runtime/MachineFolder.h"
#include "platform/runtime/VbError.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(VbError, CarriesNumberDescriptionAndSource)
{
    // standard fills the description from the number, and what() joins the two as "number:
    // description".
    vq::VbError e = vq::VbError::standard(13, QStringLiteral("modGeneral.Return_Amount"));
    EXPECT_EQ(e.number(), 13);
    EXPECT_EQ(e.description(), QStringLiteral("Type mismatch"));
    EXPECT_EQ(e.source(), QStringLiteral("modGeneral.Return_Amount"));
    EXPECT_STREQ(e.what(), "13: Type mismatch");
}

TEST(VbError, ResumeNextSkipsOnlyTheListedNumbers)
{
    std::vector<int> ran;
    // resumeNextOn returns false when a listed number was thrown and swallowed, and true when the
    // call finished. Any other number is thrown on, although resumeNext, which takes no list,
    // swallows 13.
    EXPECT_FALSE(vq::resumeNextOn({5, 91}, [&] { throw vq::VbError::standard(91); }));
    EXPECT_TRUE(vq::resumeNextOn({5, 91}, [&] { ran.push_back(1); }));
    EXPECT_THROW(vq::resumeNextOn({5, 91}, [] { throw vq::VbError::standard(13); }), vq::VbError);
    EXPECT_FALSE(vq::resumeNext([] { throw vq::VbError::standard(13); }));
    EXPECT_EQ(ran.size(), 1u);
}

TEST(Clock, CanBeFixedForTests)
{
    vq::clock::setFixed(QDateTime(QDate(2026, 3, 31), QTime(9, 30)));
    EXPECT_EQ(vq::clock::today(), QDate(2026, 3, 31));
    // reset must follow setFixed, or every later test would see the fixed day.
    vq::clock::reset();
    EXPECT_EQ(vq::clock::today(), QDate::currentDate());
}

TEST(MachineFolder, IsTheTestsOwnTemporaryFolder)
{
    EXPECT_EQ(vq::machineFolder(), QDir(vq::test::machineHome()).absolutePath());
    EXPECT_TRUE(vq::machinePath(QStringLiteral("registry.db")).startsWith(vq::machineFolder()));
    EXPECT_FALSE(vq::machineFolder().startsWith(QDir::homePath() + QStringLiteral("/.local")));
}

}  // namespace

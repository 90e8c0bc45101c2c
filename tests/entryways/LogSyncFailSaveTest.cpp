// A save whose commit fails at the sync of the company's log (the disk answers EIO to the next
// one, two or three syncs of a log): the ERP tells that the save may have been kept, and the window
// shows the entry as the file holds it. Kept in it, the entry is shown saved under the number the
// file holds it by and Save is off; not in it (SQLite rolled the commit back), the entry stays as
// keyed, still new; it is told so only once the failed commit can no longer come back (its frames
// dropped from the log or written over). The clerk saves again while told not saved, and once more on a
// sound disk: in the end the batch holds the receipt once. Also with reads of the company's file
// failing right after the failed sync: the entry may have been saved, and the next Save looks for
// it before it stores anything. Ctrl+S in every entry window, on a disk whose syncs and reads
// really fail, the stored rows read back after each press.

#include "entryways/EntryWindows.h"

#include "core/Globals.h"
#include "entrycontrol/SavesInDoubt.h"

#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/xapi/FaultyDisk.h"
#include "support/ClerkKeys.h"
#include "support/StoredReceiptChecks.h"
#include "support/TestEnvironment.h"

#include <cstdio>

namespace vq::test {

namespace {

// The faulty disk goes under SQLite before the program opens any database: a log opened before
// it would not be known to it as a log. Until faults are given, it answers every call as the disk
// does. No database file is named: only the syncs of logs fail here.
class FaultyDiskUnderSqlite final : public ::testing::Environment {
public:
    void SetUp() override { disk::install(QString()); }
};

[[maybe_unused]] ::testing::Environment* const faultyDisk =
    ::testing::AddGlobalTestEnvironment(new FaultyDiskUnderSqlite);

// The entries of `stored` that `before` did not hold.
QStringList added(const QStringList& stored, const QStringList& before)
{
    QStringList rows;
    for (const QString& row : stored)
        if (!before.contains(row)) rows << row;
    return rows;
}

}  // namespace

class LogSyncFailSaveTest : public EntryWindowsTest {
protected:
    void TearDown() override
    {
        disk::apply(QStringLiteral("none"));
        EntryWindowsTest::TearDown();
    }

    // A new Unapplied Cash entry of `amount` for the window's customer, keyed by the clerk.
    void keyUnappliedCash(const WindowKind& k, const QString& amount)
    {
        startNewEntry();
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key_U, Qt::ControlModifier);
        typeCustomer(k.customer);
        typeAmount(amount);
        takeBoxTitles();
    }

    // The window opened, `amount` keyed as unapplied cash and saved by Ctrl+S while the company's
    // disk fails as `faults` says; the batch and the entries it held before are kept.
    struct SavedOnFailingDisk {
        QString batch;
        QStringList before;
    };
    SavedOnFailingDisk saveOnFailingDisk(const WindowKind& k, const QString& amount, const QString& faults)
    {
        open(k);
        SavedOnFailingDisk saved{w().entry().batchNumber, {}};
        saved.before = storedEntries(saved.batch);
        keyUnappliedCash(k, amount);
        disk::install(site->databasePath(k.company));
        EXPECT_TRUE(disk::apply(faults));
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key_S, Qt::ControlModifier);
        return saved;
    }
};

TEST_F(LogSyncFailSaveTest, TheWindowShowsTheSaveAsTheFileHoldsItAndTheReceiptIsStoredOnce)
{
    const QString amount = QStringLiteral("61.37");
    for (const WindowKind* k : {&window54(), &windowOlder(), &window55()}) {
        for (const int syncs : {1, 2, 3}) {
            SCOPED_TRACE(std::string(k->name) + ", " + std::to_string(syncs) + " failing syncs");
            open(*k);
            const QString batch = w().entry().batchNumber;
            const QStringList before = storedEntries(batch);
            keyUnappliedCash(*k, amount);
            const QString keyedNumber = w().entryRow().txtEntry->text();

            ASSERT_TRUE(disk::apply(QStringLiteral("log-syncs-fail=%1").arg(syncs)));
            QStringList told;
            // The clerk presses Ctrl+S, and again while the window says the entry is not saved.
            for (int press = 1; press <= syncs + 1 && w().currentEntryIsNew(); ++press) {
                SCOPED_TRACE("Ctrl+S number " + std::to_string(press));
                const long failedSoFar = disk::counts().failedSyncs;
                keys::click(w().entryRow().txtEntDesc);
                keys::press(Qt::Key_S, Qt::ControlModifier);
                const bool syncFailed = disk::counts().failedSyncs > failedSoFar;
                if (press == 1) {
                    ASSERT_TRUE(syncFailed) << "the save met no failing sync of the log";
                }
                const auto shown = messageBoxes().shown;
                const std::string boxes = shownBoxes();
                takeBoxTitles();
                const QStringList kept = added(storedEntries(batch), before);
                ASSERT_LE(kept.size(), 1) << kept.join(u' ').toStdString();

                // The window agrees with the file.
                if (kept.isEmpty()) {
                    EXPECT_TRUE(w().currentEntryIsNew());
                    EXPECT_EQ(w().entryRow().txtEntry->text(), keyedNumber);
                    EXPECT_EQ(w().entry().customer.strCustID.trimmed(), k->customer);
                    EXPECT_EQ(w().entry().receiptAmount, *Decimal::parse(amount));
                } else {
                    EXPECT_FALSE(w().currentEntryIsNew());
                    EXPECT_EQ(w().entryRow().txtEntry->text(), kept.front().section(u'|', 0, 0));
                    EXPECT_FALSE(w().commands().twbSave->isEnabled());
                }
                if (!syncFailed) {
                    EXPECT_FALSE(kept.isEmpty()) << "a save on a sound disk";
                    told << QStringLiteral("saved");
                    continue;
                }
                // The sync failed: the clerk is told the save's fate, as the file says it.
                ASSERT_EQ(shown.size(), 1u) << boxes;
                const QString& text = shown.front().text;
                if (!text.contains(QStringLiteral("the save may have been kept in it or not."))) {
                    // The sync that failed was the checkpoint's, before anything of this save was
                    // written.
                    EXPECT_EQ(shown.front().title, QStringLiteral("Receipt Not Saved"));
                    EXPECT_TRUE(text.contains(QStringLiteral("the disk did not confirm an earlier save (disk I/O error)")) &&
                                text.contains(QStringLiteral("nothing was saved")))
                        << text.toStdString();
                    EXPECT_TRUE(kept.isEmpty());
                    told << QStringLiteral("nothing written");
                    continue;
                }
                EXPECT_TRUE(text.contains(QStringLiteral("the database of company %1 failed while the save was being "
                                                         "written (disk I/O error): the save may have been kept in it "
                                                         "or not.")
                                              .arg(k->company)))
                    << text.toStdString();
                if (kept.isEmpty()) {
                    EXPECT_EQ(shown.front().title, QStringLiteral("Receipt Not Saved"));
                    EXPECT_TRUE(text.contains(QStringLiteral("The entry is not in it: the entry has not been saved.")))
                        << text.toStdString();
                    told << QStringLiteral("not saved");
                } else {
                    EXPECT_EQ(shown.front().title, QStringLiteral("Receipt Saved"));
                    EXPECT_TRUE(text.contains(QStringLiteral("The entry is in it, saved as entry %1.")
                                                  .arg(kept.front().section(u'|', 0, 0))))
                        << text.toStdString();
                    told << QStringLiteral("saved (looked for)");
                }
            }
            EXPECT_FALSE(w().currentEntryIsNew()) << "still not saved after " << told.join(", ").toStdString();

            // The disk sound again, Save once more: the receipt the batch holds is not stored twice.
            disk::apply(QStringLiteral("none"));
            keys::click(w().entryRow().txtEntDesc);
            keys::press(Qt::Key_S, Qt::ControlModifier);
            takeBoxTitles();
            const QStringList stored = added(storedEntries(batch), before);
            ASSERT_EQ(stored.size(), 1) << stored.join(u' ').toStdString();
            EXPECT_EQ(stored.front().section(u'|', 1, 1).trimmed(), k->customer);
            EXPECT_EQ(stored.front().section(u'|', 2, 2), amount);
            EXPECT_EQ(w().entryRow().txtEntry->text(), stored.front().section(u'|', 0, 0));
            expectStoredReceiptsConsistent(*site, k->company);
            std::printf("[ figures ] %s, %d failed syncs: told %s; stored %s\n", k->name, syncs,
                        qPrintable(told.join(QStringLiteral(", "))), qPrintable(stored.join(u' ')));
            close();
        }
    }
}

TEST_F(LogSyncFailSaveTest, AFailedReadAfterAFailedSyncNeverStoresTheReceiptTwice)
{
    const QString amount = QStringLiteral("73.19");
    for (const WindowKind* k : {&window54(), &windowOlder(), &window55()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = w().entry().batchNumber;
        const QStringList before = storedEntries(batch);
        keyUnappliedCash(*k, amount);

        // The company's file named to the disk, whose reads fail too once the sync failed.
        disk::install(site->databasePath(k->company));
        ASSERT_TRUE(disk::apply(QStringLiteral("log-syncs-fail=1,file-reads-fail-after-sync=3")));
        QStringList told;
        for (int press = 1; press <= 3 && w().currentEntryIsNew(); ++press) {
            SCOPED_TRACE("Ctrl+S number " + std::to_string(press));
            keys::click(w().entryRow().txtEntDesc);
            keys::press(Qt::Key_S, Qt::ControlModifier);
            // (The disk sound again for the reads of the test, and for the next press.)
            disk::apply(QStringLiteral("none"));
            const auto shown = messageBoxes().shown;
            const std::string boxes = shownBoxes();
            takeBoxTitles();
            const QStringList kept = added(storedEntries(batch), before);
            ASSERT_LE(kept.size(), 1) << "stored twice: " << kept.join(u' ').toStdString() << "; " << boxes;
            for (const auto& box : shown) {
                told << box.title;
                EXPECT_FALSE(box.text.contains(QStringLiteral("by another user"))) << box.text.toStdString();
                // Never "not saved" while the file holds it.
                if (!kept.isEmpty()) {
                    EXPECT_NE(box.title, QStringLiteral("Receipt Not Saved")) << box.text.toStdString();
                }
            }
            // The window agrees with the file, or says it cannot tell.
            EXPECT_EQ(w().currentEntryIsNew(), kept.isEmpty()) << boxes;
        }
        disk::apply(QStringLiteral("none"));
        EXPECT_FALSE(w().currentEntryIsNew()) << "still not saved after " << told.join(", ").toStdString();
        const QStringList stored = added(storedEntries(batch), before);
        ASSERT_EQ(stored.size(), 1) << stored.join(u' ').toStdString();
        EXPECT_EQ(stored.front().section(u'|', 2, 2), amount);
        EXPECT_EQ(w().entryRow().txtEntry->text(), stored.front().section(u'|', 0, 0));
        EXPECT_FALSE(w().commands().twbSave->isEnabled());
        expectStoredReceiptsConsistent(*site, k->company);
        std::printf("[ figures ] %s, a failed read after a failed sync: told %s; stored %s (failed reads %ld)\n", k->name,
                    qPrintable(told.join(QStringLiteral(", "))), qPrintable(stored.join(u' ')), disk::counts().failedReads);
        close();
        disk::install(QString());
    }
}

}  // namespace vq::test

namespace vq::test {

// The syncs keep failing until the clerk signs off: the save's fate cannot be settled while the
// window is open ("may have been saved", the entry kept as keyed), nor as the session ends. The
// clerk signs on again on a sound disk: the window looks for it before anything else and tells
// what the company holds, as SQLite reads the file then.
TEST_F(LogSyncFailSaveTest, ASaveInDoubtAtSignOffIsLookedForAtTheNextSignOn)
{
    const QString amount = QStringLiteral("58.21");
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        // (The settings store is on another disk, whose syncs succeed.)
        const auto [batch, before] = saveOnFailingDisk(*k, amount, QStringLiteral("company-log-syncs-fail=1000"));
        {
            const auto shown = messageBoxes().shown;
            ASSERT_EQ(shown.size(), 1u) << shownBoxes();
            EXPECT_EQ(shown.front().title, QStringLiteral("Receipt May Have Been Saved"));
            EXPECT_TRUE(shown.front().text.contains(QStringLiteral("the next sign-on looks for it and tells you")))
                << shown.front().text.toStdString();
            EXPECT_FALSE(shown.front().text.contains(QStringLiteral("has not been saved"))) << shown.front().text.toStdString();
        }
        EXPECT_TRUE(w().currentEntryIsNew());
        takeBoxTitles();

        // The clerk signs off; the disk is sound again by the next sign-on.
        close();
        disk::apply(QStringLiteral("none"));
        const QStringList stored = added(storedEntries(batch), before);
        signOnAgain(*k);
        keys::settle();
        const auto shown = messageBoxes().shown;
        ASSERT_EQ(shown.size(), 1u) << shownBoxes();
        if (stored.isEmpty()) {
            EXPECT_EQ(shown.front().title, QStringLiteral("Receipt Not Saved"));
            EXPECT_TRUE(shown.front().text.contains(QStringLiteral("It was not: the entry is not in the company. Key it again.")))
                << shown.front().text.toStdString();
        } else {
            EXPECT_EQ(shown.front().title, QStringLiteral("Receipt Saved"));
        }
        EXPECT_TRUE(shown.front().text.contains(QStringLiteral("for %1").arg(amount))) << shown.front().text.toStdString();
        takeBoxTitles();
        // Told once: the next sign-on does not tell it again.
        close();
        signOnAgain(*k);
        keys::settle();
        EXPECT_TRUE(messageBoxes().shown.empty()) << shownBoxes();
        std::printf("[ figures ] %s: a save in doubt at sign-off, told at the next sign-on: %s\n", k->name,
                    stored.isEmpty() ? "not saved" : "saved");
        close();
        disk::install(QString());
    }
}

// The settings store's log failing to sync as well (both on one failing disk): the save in doubt
// cannot be noted for the next sign-on, and the box says so, with the store's reason, instead of
// promising a look at the next sign-on; what the next sign-on then tells agrees with what the store
// holds and with the batch.
TEST_F(LogSyncFailSaveTest, ASaveInDoubtThatCannotBeNotedIsToldSo)
{
    const QString amount = QStringLiteral("61.37");
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        const auto [batch, before] = saveOnFailingDisk(*k, amount, QStringLiteral("log-syncs-fail=1000"));
        const auto told = messageBoxes().shown;
        disk::apply(QStringLiteral("none"));
        ASSERT_FALSE(told.empty()) << shownBoxes();
        EXPECT_EQ(told.front().title, QStringLiteral("Receipt May Have Been Saved")) << shownBoxes();
        const QString text = told.front().text;
        EXPECT_TRUE(text.contains(QStringLiteral("It could not be noted for your next sign-on to look for it.")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("The settings store"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("look for the entry in the batch before you key it again")))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("the next sign-on looks for it"))) << text.toStdString();
        EXPECT_TRUE(w().currentEntryIsNew());
        takeBoxTitles();

        // Signed off and on again on a sound disk: a note the store kept after all is looked for
        // and told; none kept, nothing is told of it.
        const bool noted = !entrycontrol::savesInDoubt(core::vqSession->userId(), core::vqSession->companyId()).empty();
        close();
        const QStringList stored = added(storedEntries(batch), before);
        signOnAgain(*k);
        keys::settle();
        const auto shown = messageBoxes().shown;
        if (!noted) {
            EXPECT_TRUE(shown.empty()) << shownBoxes();
        } else {
            ASSERT_EQ(shown.size(), 1u) << shownBoxes();
            EXPECT_EQ(shown.front().title, stored.isEmpty() ? QStringLiteral("Receipt Not Saved") : QStringLiteral("Receipt Saved"));
        }
        std::printf("[ figures ] %s: a save in doubt that could not be noted: %s, %s at the next sign-on\n", k->name,
                    stored.isEmpty() ? "not saved" : "saved", noted ? "noted after all, told" : "not noted, nothing told");
        takeBoxTitles();
        close();
        disk::install(QString());
    }
}

}  // namespace vq::test

// Another company's database put over the company's file in place while the clerk is signed on,
// with the file's own header: leaving the window (Exit, the close box) tells in a box which
// receipts of the session may be missing and what the file now holds. Both windows, a receipt
// saved by keys first.

#include "entryways/EntryWindows.h"

#include "core/Globals.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "support/ClerkKeys.h"
#include "support/DatabaseCopiedOver.h"
#include "support/TestEnvironment.h"
#include "platform/registry/Registry.h"

#include <QFile>

namespace vq::test {

class SignOffTest : public EntryWindowsTest {};

TEST_F(SignOffTest, LeavingTellsWhatTheFileHoldsAndWhichReceiptsMayBeMissing)
{
    enum class Leave { Exit, CloseBox };
    struct Case {
        const WindowKind* kind;
        Leave leave;
    };
    const Case cases[] = {{&window54(), Leave::Exit},
                          {&window54(), Leave::CloseBox},
                          {&windowOlder(), Leave::Exit},
                          {&windowOlder(), Leave::CloseBox}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind->name) + (c.leave == Leave::Exit ? ", Exit" : ", close box"));
        open(*c.kind);
        const QString batch = w().entry().batchNumber;
        const QStringList before = storedEntries(batch);
        startNewEntry();
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key_U, Qt::ControlModifier);  // Unapplied Cash
        typeCustomer(c.kind->customer);
        typeAmount(QStringLiteral("42.00"));
        clickSave();
        ASSERT_EQ(storedEntries(batch).size(), before.size() + 1) << shownBoxes();
        const QString entry = w().entry().entryNumber;
        takeBoxTitles();

        const QString other = c.kind->company == QStringLiteral("SAMINC") ? QStringLiteral("SAMLTD") : QStringLiteral("SAMINC");
        writeLogBack(site->databasePath(other));
        writeOver(site->databasePath(other), site->databasePath(c.kind->company), true);

        if (c.leave == Leave::Exit) {
            keys::click(w().commands().twbExit);
        } else {
            w().close();
            keys::settle();
        }
        QString told;
        for (const auto& box : messageBoxes().shown)
            if (box.title == QStringLiteral("Receipts May Be Missing")) told = box.text;
        EXPECT_TRUE(told.contains(QStringLiteral("The database of company %1 was changed while you were signed on (file ")
                                      .arg(c.kind->company)))
            << shownBoxes();
        EXPECT_TRUE(told.contains(QStringLiteral(": it holds the database of company %1 (file number ").arg(other)))
            << shownBoxes();
        EXPECT_TRUE(told.contains(QStringLiteral("(entry %1 of batch %2)").arg(entry, batch))) << shownBoxes();
        takeBoxTitles();
        close();
    }
}

// The settings store removed while the clerk is signed on: Exit (and the close box) still ends
// the program, and a box says what could not be kept for the next start, with the store's reason.
// (A store another program holds locked keeps the window instead: Exit is tried again.)
TEST_F(SignOffTest, WithTheSettingsStoreRemovedLeavingEndsTheProgramAndSaysWhatWasNotKept)
{
    enum class Leave { Exit, CloseBox };
    struct Case {
        const WindowKind* kind;
        Leave leave;
    };
    const Case cases[] = {{&window54(), Leave::Exit}, {&window54(), Leave::CloseBox}, {&windowOlder(), Leave::Exit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind->name) + (c.leave == Leave::Exit ? ", Exit" : ", close box"));
        open(*c.kind);
        takeBoxTitles();
        const QString store = reg::registryFile();
        const QStringList files = {store, store + "-wal", store + "-shm"};
        for (const QString& file : files) {
            QFile::remove(file + ".kept");
            QFile::copy(file, file + ".kept");  // put back for the next case
            QFile::remove(file);
        }
        ASSERT_FALSE(QFile::exists(store));
        const std::size_t exitsBefore = exitCalls().size();

        if (c.leave == Leave::Exit) {
            keys::click(w().commands().twbExit);
        } else {
            w().close();
            keys::settle();
        }
        EXPECT_EQ(exitCalls().size(), exitsBefore + 1) << "the program ends " << shownBoxes();
        ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
        const auto& box = messageBoxes().shown.front();
        EXPECT_EQ(box.title, "Vequant - Settings Not Kept");
        EXPECT_TRUE(box.text.startsWith("Vequant could not keep the batch shown with the batch list's choice, the "
                                        "window's place and size and the receipt style for the next start:\r\nThe "
                                        "settings store " +
                                        store))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith("The settings store " + store +
                                      " is gone, and with it the companies, users and passwords set up in Company "
                                      "Setup: restore it from a backup before Vequant starts again."))
            << box.text.toStdString();
        EXPECT_FALSE(QFile::exists(store)) << "no store is made anew behind the clerk's back";
        close();
        reg::closeRegistry();
        for (const QString& file : files) QFile::rename(file + ".kept", file);
    }
}

}  // namespace vq::test

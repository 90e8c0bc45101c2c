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

}  // namespace vq::test

// Once the ERP has committed a receipt, the window shows it saved whatever fails after: every view
// the program opens after the commit fails (the reads that show the saved entry and the batch's
// new total, a number read back), or the commit itself raises a plain error once it was made. The
// entry is shown saved, Save stays off and a second press stores nothing, and Exit and the close
// box end the window. Through clicks and keys in both windows, the stored rows read back.

#include "entryways/EntryWindows.h"

#include "core/Globals.h"

#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "support/ClerkKeys.h"
#include "support/FailsAfterCommit.h"
#include "support/StoredReceiptChecks.h"
#include "support/TestEnvironment.h"

#include <QAction>

namespace vq::test {

class SavedWhateverFailsTest : public EntryWindowsTest {};

TEST_F(SavedWhateverFailsTest, AReceiptTheErpCommittedStaysSavedWhateverFailsAfter)
{
    enum class Leave { Exit, CloseBox };
    // What fails: every read after the commit, or the commit itself once made (a plain error, not
    // a refusal: the save is looked for, and found).
    enum class Fails { ReadsAfter, TheCommitOnceMade };
    struct Case {
        const WindowKind* kind;
        Leave leave;
        Fails fails = Fails::ReadsAfter;
    };
    const Case cases[] = {{&window54(), Leave::Exit},
                          {&window54(), Leave::CloseBox},
                          {&windowOlder(), Leave::Exit},
                          {&windowOlder(), Leave::CloseBox},
                          {&window54(), Leave::Exit, Fails::TheCommitOnceMade},
                          {&windowOlder(), Leave::CloseBox, Fails::TheCommitOnceMade}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind->name) + (c.leave == Leave::Exit ? ", Exit" : ", close box") +
                     (c.fails == Fails::ReadsAfter ? "" : ", the commit raising once made"));
        open(*c.kind);
        const QString batch = w().entry().batchNumber;
        const QStringList before = storedEntries(batch);
        startNewEntry();
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key_U, Qt::ControlModifier);  // Unapplied Cash
        typeCustomer(c.kind->customer);
        typeAmount(QStringLiteral("42.00"));
        takeBoxTitles();

        const auto real = core::vqSession;
        if (c.fails == Fails::ReadsAfter) core::vqSession = std::make_shared<FailsAfterCommit>(real);
        else core::vqSession = std::make_shared<RaisesAfterCommitting>(real);
        clickSave();
        const QStringList told = takeBoxTitles();
        EXPECT_FALSE(told.contains(QStringLiteral("Receipt Not Saved"))) << told.join(", ").toStdString();
        if (c.fails == Fails::TheCommitOnceMade) {
            // No program error: told saved, as the file holds it.
            EXPECT_EQ(told, QStringList{QStringLiteral("Receipt Saved")});
            core::vqSession = real;  // (every later commit is the real one's)
        }
        ASSERT_EQ(storedEntries(batch).size(), before.size() + 1);
        EXPECT_FALSE(w().currentEntryIsNew()) << "the entry is saved";
        EXPECT_FALSE(w().commands().twbSave->isEnabled());
        EXPECT_FALSE(w().menus().mnuFileSave->isEnabled());

        // A second Save, by the button or its key, stores nothing.
        keys::click(w().commands().twbSave);
        keys::press(Qt::Key_S, Qt::ControlModifier);
        takeBoxTitles();
        EXPECT_EQ(storedEntries(batch).size(), before.size() + 1);

        const std::size_t exits = exitCalls().size();
        if (c.leave == Leave::Exit) {
            keys::click(w().commands().twbExit);
        } else {
            w().close();
            keys::settle();
        }
        takeBoxTitles();
        EXPECT_EQ(exitCalls().size(), exits + 1) << "the window ends";
        EXPECT_EQ(storedEntries(batch).size(), before.size() + 1);
        expectStoredReceiptsConsistent(*site, c.kind->company);
        close();
    }
}

}  // namespace vq::test

// Once the ERP has committed a receipt, the window shows it saved whatever fails after: every view
// the program opens after the commit fails (the reads that show the saved entry and the batch's
// new total, a number read back). The entry is shown saved, Save stays off and a second press
// stores nothing, and Exit and the close box end the window. Through clicks and keys in both
// windows, the stored rows read back.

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
        takeBoxTitles();

        core::vqSession = std::make_shared<FailsAfterCommit>(core::vqSession);
        clickSave();
        const QStringList told = takeBoxTitles();
        EXPECT_FALSE(told.contains(QStringLiteral("Receipt Not Saved"))) << told.join(", ").toStdString();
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

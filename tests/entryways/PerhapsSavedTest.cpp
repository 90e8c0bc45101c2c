// A save whose commit's fate is unknown (the ERP says the company's file changed while the save
// was being written): the window shows the entry as the file holds it. Kept in the file, the entry
// is shown saved under its number and a second Save stores nothing; not in it, the entry stays as
// keyed, still new, and the next Save stores it once; the file no longer readable, the entry stays
// as keyed, the box says that it could not be looked for, and the next Save looks for it first:
// found, it is shown saved and nothing is stored twice. Ctrl+S in both windows, the stored rows
// read back.

#include "entryways/EntryWindows.h"

#include "core/Globals.h"

#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/xapi/Errors.h"
#include "support/ClerkKeys.h"
#include "support/DelegatingSession.h"
#include "support/StoredReceiptChecks.h"
#include "support/TestEnvironment.h"

#include <QAction>

namespace vq::test {

namespace {

enum class Fate { Kept, NotKept, FileUnreadable };

// The signed-on session, whose next commit is kept or dropped and then answered as one whose
// company file changed while it was being written; with FileUnreadable, nothing of the file can be
// read after it.
class FateUnknownAtCommit final : public DelegatingSession {
public:
    FateUnknownAtCommit(std::shared_ptr<xapi::Session> inner, Fate fate) : DelegatingSession(std::move(inner)), fate_(fate) {}
    void commitWork(const QString& what) override
    {
        if (answered_) return DelegatingSession::commitWork(what);
        answered_ = true;
        if (fate_ == Fate::NotKept) DelegatingSession::rollBackWork();
        else DelegatingSession::commitWork(what);
        errors().clear();
        throw VbError(xapi::SaveFateUnknown, QStringLiteral("The database of company %1 changed while this save was "
                                                             "being written. The save may have been kept in it.")
                                                  .arg(companyId()));
    }
    std::shared_ptr<xapi::View> openView(const QString& viewId, const QString& module) override
    {
        if (answered_ && fate_ == Fate::FileUnreadable)
            throw VbError(xapi::ErpRefusal, QStringLiteral("The database was removed or replaced."));
        return DelegatingSession::openView(viewId, module);
    }

private:
    Fate fate_;
    bool answered_ = false;
};

}  // namespace

class PerhapsSavedTest : public EntryWindowsTest {};

TEST_F(PerhapsSavedTest, TheWindowShowsTheEntryAsTheFileHoldsIt)
{
    struct Case {
        const WindowKind* kind;
        Fate fate;
        const char* title;  // of the one box told
        const char* says;   // in its text
    };
    const Case cases[] = {
        {&window54(), Fate::Kept, "Receipt Saved", "The entry is in it, saved as entry "},
        {&windowOlder(), Fate::Kept, "Receipt Saved", "The entry is in it, saved as entry "},
        {&window54(), Fate::NotKept, "Receipt Not Saved", "The entry is not in it: the entry has not been saved."},
        {&windowOlder(), Fate::NotKept, "Receipt Not Saved", "The entry is not in it: the entry has not been saved."},
        {&window54(), Fate::FileUnreadable, "Receipt May Have Been Saved",
         "The company's database cannot tell it now (it cannot be read, or the disk keeps failing to write): the "
         "entry stays on the screen as you keyed it. Save it again in a moment: Save looks for it first and stores it "
         "only if it is not there. Should you sign off meanwhile, the next sign-on looks for it and tells you."},
        {&windowOlder(), Fate::FileUnreadable, "Receipt May Have Been Saved",
         "The company's database cannot tell it now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind->name) + ", " + c.title);
        open(*c.kind);
        const QString batch = w().entry().batchNumber;
        const QStringList before = storedEntries(batch);
        startNewEntry();
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key_U, Qt::ControlModifier);  // Unapplied Cash
        typeCustomer(c.kind->customer);
        typeAmount(QStringLiteral("42.00"));
        takeBoxTitles();
        const QString keyedNumber = w().entryRow().txtEntry->text();

        const auto real = core::vqSession;
        core::vqSession = std::make_shared<FateUnknownAtCommit>(real, c.fate);
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key_S, Qt::ControlModifier);
        const auto& shown = messageBoxes().shown;
        ASSERT_EQ(shown.size(), 1u) << shownBoxes();
        EXPECT_EQ(shown.front().title, QString(c.title));
        EXPECT_TRUE(shown.front().text.startsWith(QStringLiteral("The database of company %1 changed while this save")
                                                      .arg(c.kind->company)))
            << shown.front().text.toStdString();
        EXPECT_TRUE(shown.front().text.contains(QString(c.says))) << shown.front().text.toStdString();
        takeBoxTitles();

        const QStringList after = storedEntries(batch);
        if (c.fate == Fate::NotKept) {
            EXPECT_EQ(after, before);
        } else {
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_TRUE(after.back().endsWith(QStringLiteral("|42.00"))) << after.back().toStdString();
        }
        if (c.fate == Fate::Kept) {
            // Shown as saved, under the number the file holds it by; Save does nothing now.
            EXPECT_FALSE(w().currentEntryIsNew());
            EXPECT_EQ(w().entryRow().txtEntry->text(), after.back().section('|', 0, 0));
            EXPECT_TRUE(shownBoxes().empty());
            EXPECT_FALSE(w().commands().twbSave->isEnabled());
        } else {
            // As keyed, still new.
            EXPECT_TRUE(w().currentEntryIsNew());
            EXPECT_EQ(w().entryRow().txtEntry->text(), keyedNumber);
            EXPECT_EQ(w().entry().customer.strCustID.trimmed(), c.kind->customer);
            EXPECT_EQ(w().entry().receiptAmount, *Decimal::parse(QStringLiteral("42.00")));
        }

        // The clerk saves again (the file readable again for the unreadable case, as after a new
        // sign-on): never a second receipt for one the file holds.
        core::vqSession = real;
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key_S, Qt::ControlModifier);
        const auto secondBoxes = messageBoxes().shown;
        takeBoxTitles();
        const QStringList again = storedEntries(batch);
        if (c.fate == Fate::NotKept) {
            EXPECT_EQ(again.size(), before.size() + 1) << "saved once, at the second Save";
        } else {
            EXPECT_EQ(again, after) << "a saved entry saved again";
        }
        if (c.fate == Fate::FileUnreadable) {
            // The earlier Save was looked for first: found, it is shown as stored, the clerk's own.
            EXPECT_FALSE(w().currentEntryIsNew());
            EXPECT_EQ(w().entryRow().txtEntry->text(), after.back().section('|', 0, 0));
            ASSERT_EQ(secondBoxes.size(), 1u) << shownBoxes();
            EXPECT_EQ(secondBoxes.front().title, QStringLiteral("Receipt Saved"));
            EXPECT_TRUE(secondBoxes.front().text.contains(QStringLiteral("saved by the earlier Save")))
                << secondBoxes.front().text.toStdString();
        }
        expectStoredReceiptsConsistent(*site, c.kind->company);
        close();
    }
}

}  // namespace vq::test

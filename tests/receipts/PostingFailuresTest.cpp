// Postings that fail: what the clerk keyed that cannot be posted, a batch that is gone, a value
// the ERP refuses, a write that fails inside the save. Each answers not saved, says why in its
// result (the ERP's refusal, or the unexpected failure and where) without a box of its own, and
// leaves the company's receipt records as they were; a failure once the entry is saved answers
// saved and says what failed.

#include "ProcedureFixture.h"

#include "platform/runtime/VbError.h"
#include "platform/xapi/Errors.h"
#include "support/DelegatingSession.h"
#include "support/FailsAfterCommit.h"
#include "support/HookedSession.h"

#include <functional>

using namespace vq;
using namespace vq::test;

namespace {

struct Procedure {
    const char* name;
    const char* company;
    TransType type;
    std::function<receipts::PostingResult(const receipts::ReceiptEntry&)> post;
};

// Every posting procedure with the company of an AR version it serves. PostReceipts55 is reached
// through PostReceipts54 on 5.5A and reports in boxes of its own.
const std::vector<Procedure>& procedures()
{
    using receipts::PostingContext;
    const auto context = [] { return PostingContext{core::g_strARVersion, QStringLiteral("1")}; };
    static const std::vector<Procedure> list = {
        {"PostReceipts54", "SAMINC", Receipt, [=](const auto& e) { return receipts::PostReceipts54(e, context()); }},
        {"PostReceipts", "OLDLTD", Receipt, [=](const auto& e) { return receipts::PostReceipts(e, context()); }},
        {"PostReceipts55", "SAMLTD", Receipt, [=](const auto& e) { return receipts::PostReceipts54(e, context()); }},
        {"Post_PrePay54", "SAMLTD", Prepayment, [=](const auto& e) { return receipts::Post_PrePay54(e, context()); }},
        {"Post_PrePay", "OLDLTD", Prepayment, [=](const auto& e) { return receipts::Post_PrePay(e, context()); }},
        {"Post_UnappliedCash54", "SAMLTD", UnappliedCash, [=](const auto& e) { return receipts::Post_UnappliedCash54(e, context()); }},
        {"Post_UnappliedCash", "OLDLTD", UnappliedCash, [=](const auto& e) { return receipts::Post_UnappliedCash(e, context()); }},
        {"Post_MiscReceipts54", "SAMINC", MiscReceipt, [=](const auto& e) { return receipts::Post_MiscReceipts54(e, context()); }},
        {"Post_MiscReceipts", "OLDLTD", MiscReceipt, [=](const auto& e) { return receipts::Post_MiscReceipts(e, context()); }},
    };
    return list;
}

class PostingFailuresTest : public ReceiptProcedureTest {
protected:
    // Signs on and keys an entry of the procedure's type that would post: a USD customer on
    // 5.5A (its rate converts), one applied document, one distribution line.
    void prepare(const Procedure& p)
    {
        signOn(p.company);
        const QString customer = QString(p.company) == "SAMLTD" ? "1200" : "1140";
        keyEntry(p.type == MiscReceipt ? QString() : customer, "40.00", p.type);
        const QString applyTo = processListing(customer).value(0).section('|', 0, 0);
        if (p.type == Prepayment) entry.applyTo = applyTo;
        applyRows({1}, {"40.00"});
        const QStringList line = window54 ? QStringList{"1", "SERV", "Service", "4200", "", "40.00", ""}
                                          : QStringList{"SERV", "4200", "40.00", "", "Service"};
        if (p.type == MiscReceipt)
            for (int c = 0; c < line.size(); ++c) grid.setTextMatrix(1, c, line[c]);
        entry.lineCount = 1;
        messageBoxes().clear();
    }

    // The posting fails with the error `text` (number and description), shows no box, and
    // writes nothing.
    void expectFailure(const Procedure& p, const QString& text)
    {
        const QString before = receiptRecords();
        const receipts::PostingResult result = p.post(record());
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(receiptRecords(), before);
        ASSERT_TRUE(result.failure);
        EXPECT_EQ(QString::number(result.failure->number()) + ": " + result.failure->description(), text);
        EXPECT_EQ(result.failedIn, QString("modGeneral.") + p.name);
        EXPECT_TRUE(result.refusal.isEmpty());
        EXPECT_TRUE(messageBoxes().shown.empty());
        messageBoxes().clear();
    }

    // The posting is refused with a reason that holds `text`, shows no box, leaves the session's
    // error list empty and writes nothing.
    void expectRefusal(const Procedure& p, const QString& text)
    {
        const QString before = receiptRecords();
        const receipts::PostingResult result = p.post(record());
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(receiptRecords(), before);
        EXPECT_FALSE(result.failure);
        EXPECT_TRUE(result.refusal.contains(text)) << result.refusal.toStdString();
        EXPECT_TRUE(result.refusal.endsWith("The entry has not been saved.")) << result.refusal.toStdString();
        EXPECT_TRUE(messageBoxes().shown.empty());
        EXPECT_EQ(core::vqSession->errors().count(), 0) << "the ERP's messages were taken off its list";
        EXPECT_EQ(result.documentNumber.value_or(""), "") << "no document number to show";
        messageBoxes().clear();
    }
};

TEST_F(PostingFailuresTest, KeyedValuesThatCannotBePostedWriteNothing)
{
    struct Failure {
        const char* what;
        std::function<void(receipts::ReceiptEntry&)> inject;
        const char* text;
    };
    const Failure failures[] = {
        {"entry date", [](auto& e) { e.entryDate = "31/31/2024"; }, "13: Type mismatch"},
        {"payment code", [](auto& e) { e.paymentCode.reset(); }, "9: Subscript out of range"},
        {"distribution row", [](auto& e) { e.lineCount = 12; }, "9: Subscript out of range"},
    };
    for (const Procedure& p : procedures()) {
        for (const Failure& f : failures) {
            if (QString(f.what) == "distribution row" && p.type != MiscReceipt) continue;
            SCOPED_TRACE(testing::Message() << p.name << ", " << f.what);
            prepare(p);
            f.inject(entry);
            expectFailure(p, f.text);
        }
    }
}

TEST_F(PostingFailuresTest, ZeroRateOfAConvertingEntryWritesNothing)
{
    for (const Procedure& p : procedures()) {
        if (QString(p.company) != "SAMLTD") continue;
        SCOPED_TRACE(p.name);
        prepare(p);
        entry.customer.sngExchangeRate = Decimal();
        rateAsShown();
        // The prepayment's and unapplied cash's line is converted after their header is keyed:
        // the header is not inserted without its line.
        expectFailure(p, "11: Division by zero");
    }
}

TEST_F(PostingFailuresTest, ValueTheErpRefusesIsAnsweredInItsWords)
{
    for (const Procedure& p : procedures()) {
        if (p.type == MiscReceipt) continue;
        SCOPED_TRACE(p.name);
        prepare(p);
        entry.customer.strCustID = "NOSUCH";
        expectRefusal(p, "Customer Number NOSUCH does not exist.");
    }
}

// A document the receipt applies that is no longer open when it is saved (another workstation
// paid it off since it was listed) is a refusal naming it, never the program's error box.
TEST_F(PostingFailuresTest, ADocumentNoLongerOpenIsRefusedNamingIt)
{
    for (const Procedure& p : procedures()) {
        if (p.type != Receipt) continue;
        SCOPED_TRACE(p.name);
        prepare(p);
        grid.setTextMatrix(1, gridColumn("Document Number"), "IN009999");
        expectRefusal(p, "Document IN009999");
        prepare(p);
        grid.setTextMatrix(1, gridColumn("Document Number"), "IN009999");
        expectRefusal(p, "is no longer among the customer's open documents");
    }
}

TEST_F(PostingFailuresTest, MissingBatchIsAnsweredAndNothingWritten)
{
    for (const Procedure& p : procedures()) {
        SCOPED_TRACE(p.name);
        prepare(p);
        entry.batchNumber = "9999";
        expectRefusal(p, "Batch 9999 cannot be found. It may have been posted or deleted.");
    }
}

// A write that fails inside the save (here the batch's update with its last-entry number, the
// save's last write) keeps nothing of it: the entry, its lines and numbers, the batch's totals.
// Saved again, the entry is stored once.
TEST_F(PostingFailuresTest, AWriteThatFailsInsideTheSaveKeepsNothingOfIt)
{
    for (const Procedure& p : procedures()) {
        if (QString(p.name) == "PostReceipts55") continue;  // no batch update on 5.5A
        SCOPED_TRACE(p.name);
        prepare(p);
        bool failBatchUpdate = true;
        const auto real = core::vqSession;
        core::vqSession = std::make_shared<HookedSession>(real, [&failBatchUpdate](xapi::View& view, const char* operation) {
            if (failBatchUpdate && view.viewId() == "AR0041" && QLatin1String(operation) == QLatin1String("update"))
                throw VbError::standard(err::ObjectNotSet);
        });
        expectFailure(p, "91: Object variable or With block variable not set");
        failBatchUpdate = false;
        EXPECT_TRUE(p.post(record()).saved);
        EXPECT_EQ(entryColumn("AR0042", "CNTITEM").size(), 1);
        core::vqSession = real;
    }
}

// Once the entry is saved, a step after it that fails (here reading a prepayment's document
// number back, the company's views out of reach) answers saved, says what failed, and leaves the
// entry stored once.
TEST_F(PostingFailuresTest, AStepAfterTheSaveThatFailsStillAnswersSaved)
{
    for (const Procedure& p : procedures()) {
        if (p.type != Prepayment) continue;
        SCOPED_TRACE(p.name);
        prepare(p);
        const auto real = core::vqSession;
        core::vqSession = std::make_shared<FailsAfterCommit>(real);
        const receipts::PostingResult result = p.post(record());
        core::vqSession = real;
        EXPECT_TRUE(result.saved);
        EXPECT_FALSE(result.failure);
        EXPECT_TRUE(result.refusal.isEmpty());
        EXPECT_TRUE(result.afterSave.startsWith(QString("The entry was saved as entry %1, but reading its document "
                                                        "number back failed afterwards:")
                                                    .arg(entry.entryNumber)))
            << result.afterSave.toStdString();
        EXPECT_TRUE(messageBoxes().shown.empty());
        EXPECT_TRUE(storedEntry());
        EXPECT_EQ(entryColumn("AR0042", "CNTITEM").size(), 1);
    }
}

enum class Fate { Kept, NotKept, FileUnreadable };

// A session whose next commit is kept or dropped, and then refused as the ERP refuses one whose
// company file was found changed right after it; with FileUnreadable, nothing of the file can be
// read after it.
class FileChangedAtCommit final : public DelegatingSession {
public:
    FileChangedAtCommit(std::shared_ptr<xapi::Session> inner, Fate fate) : DelegatingSession(std::move(inner)), fate_(fate) {}
    void commitWork(const QString& what) override
    {
        answered_ = true;
        if (fate_ == Fate::NotKept) DelegatingSession::rollBackWork();
        else DelegatingSession::commitWork(what);
        throw VbError(xapi::SaveFateUnknown, QStringLiteral("The database of company SAMLTD changed while this save "
                                                             "was being written."));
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

// A save whose commit's fate is unknown is never told as not saved without looking: the entry is
// looked for in the company's file as it is now. Kept there, it answers saved under the numbers
// it was written with; not there, not saved; the file unreadable, it may have been saved, under its
// own title, and why. Every procedure, so that each type's entry is found by what it wrote.
TEST_F(PostingFailuresTest, ACommitWhoseFateIsUnknownIsAnsweredAsTheFileHoldsIt)
{
    for (const Procedure& p : procedures()) {
        for (const Fate fate : {Fate::Kept, Fate::NotKept, Fate::FileUnreadable}) {
            SCOPED_TRACE(std::string(p.name) + " " + std::to_string(int(fate)));
            prepare(p);
            // Within what the amount covers in the customer's currency (USD on 5.5A).
            if (p.type == Receipt) applyRows({1}, {"20.00"});
            const QString before = receiptRecords();
            const int entriesBefore = int(entryColumn("AR0042", "CNTITEM").size());
            const auto real = core::vqSession;
            core::vqSession = std::make_shared<FileChangedAtCommit>(real, fate);
            const receipts::PostingResult result = p.post(record());
            core::vqSession = real;
            messageBoxes().clear();
            EXPECT_FALSE(result.failure);
            const QString why = "The database of company SAMLTD changed while this save was being written.";
            switch (fate) {
            case Fate::Kept:
                EXPECT_TRUE(result.saved);
                EXPECT_FALSE(result.mayBeSaved);
                EXPECT_TRUE(result.refusal.isEmpty()) << result.refusal.toStdString();
                EXPECT_EQ(result.afterSave, why + "\r\nThe entry is in it, saved as entry " + result.entryNumber + ".");
                EXPECT_EQ(entryColumn("AR0042", "CNTITEM").size(), entriesBefore + 1);
                EXPECT_TRUE(entryColumn("AR0042", "CNTITEM").contains(result.entryNumber));
                break;
            case Fate::NotKept:
                EXPECT_FALSE(result.saved);
                EXPECT_FALSE(result.mayBeSaved);
                EXPECT_EQ(result.refusal, why + "\r\nThe entry is not in it: the entry has not been saved. It stays on "
                                                "the screen as you keyed it; save it again.");
                EXPECT_EQ(receiptRecords(), before);
                break;
            case Fate::FileUnreadable:
                EXPECT_FALSE(result.saved);
                EXPECT_TRUE(result.mayBeSaved);
                EXPECT_TRUE(result.fileUnreadable);
                EXPECT_EQ(result.refusal, why + "\r\nThe entry may have been saved.\r\nThe company's database cannot "
                                                "tell it now (it cannot be read, or the disk keeps failing to write): "
                                                "the entry stays on the screen as you keyed it. Save it again in a "
                                                "moment: Save looks for it first and stores it only if it is not "
                                                "there.");
                EXPECT_FALSE(result.refusal.contains("not been saved"));
                // Where it was written, for the next Save to look for it first.
                ASSERT_TRUE(result.perhapsSaved);
                EXPECT_EQ(result.perhapsSaved->entryNumber, result.entryNumber);
                break;
            }
        }
    }
}

}  // namespace

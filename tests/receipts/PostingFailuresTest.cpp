// Postings that fail: what the clerk keyed that cannot be posted, a batch that is gone, a value
// the ERP refuses. Each shows its box, answers false and leaves the company's receipt records as
// they were; a failure once the entry is in the ERP is shown and answers true.

#include "ProcedureFixture.h"

#include "platform/runtime/VbError.h"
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
    static const std::vector<Procedure> list = {
        {"PostReceipts54", "SAMINC", Receipt, [](const auto& e) { return receipts::PostReceipts54(e); }},
        {"PostReceipts", "OLDLTD", Receipt, [](const auto& e) { return receipts::PostReceipts(e); }},
        {"PostReceipts55", "SAMLTD", Receipt, [](const auto& e) { return receipts::PostReceipts54(e); }},
        {"Post_PrePay54", "SAMLTD", Prepayment, [](const auto& e) { return receipts::Post_PrePay54(e, "1"); }},
        {"Post_PrePay", "OLDLTD", Prepayment, [](const auto& e) { return receipts::Post_PrePay(e, "1"); }},
        {"Post_UnappliedCash54", "SAMLTD", UnappliedCash, [](const auto& e) { return receipts::Post_UnappliedCash54(e); }},
        {"Post_UnappliedCash", "OLDLTD", UnappliedCash, [](const auto& e) { return receipts::Post_UnappliedCash(e); }},
        {"Post_MiscReceipts54", "SAMINC", MiscReceipt, [](const auto& e) { return receipts::Post_MiscReceipts54(e, "1"); }},
        {"Post_MiscReceipts", "OLDLTD", MiscReceipt, [](const auto& e) { return receipts::Post_MiscReceipts(e); }},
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

    // The posting fails with one box (the 5.5A receipt: its own boxes, titled with the program's
    // name, each holding one message) and writes nothing.
    void expectFailure(const Procedure& p, const QString& text)
    {
        const QString before = receiptRecords();
        EXPECT_FALSE(p.post(record()).saved);
        EXPECT_EQ(receiptRecords(), before);
        ASSERT_FALSE(messageBoxes().shown.empty());
        const ui::MessageBoxRequest& box = messageBoxes().shown.front();
        if (QString(p.name) == "PostReceipts55") {
            EXPECT_EQ(box.title, "Vequant");
            EXPECT_TRUE(box.text.contains(text.section(": ", 1))) << box.text.toStdString();
            EXPECT_FALSE(box.text.contains("In Procedure"));
        } else {
            EXPECT_EQ(messageBoxes().shown.size(), 1u);
            EXPECT_TRUE(box.text.startsWith(text)) << box.text.toStdString();
            EXPECT_TRUE(box.text.contains(QString("In Procedure: modGeneral.") + p.name + "."));
        }
        EXPECT_EQ(core::vqSession->errors().count(), 0) << "the ERP's messages were shown and cleared";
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
        // The prepayment's and unapplied cash's line is converted after their header is keyed:
        // the header is not inserted without its line.
        expectFailure(p, "11: Division by zero");
    }
}

TEST_F(PostingFailuresTest, ValueTheErpRefusesIsShownFromItsErrorList)
{
    for (const Procedure& p : procedures()) {
        if (p.type == MiscReceipt) continue;
        SCOPED_TRACE(p.name);
        prepare(p);
        entry.customer.strCustID = "NOSUCH";
        const QString before = receiptRecords();
        EXPECT_FALSE(p.post(record()).saved);
        EXPECT_EQ(receiptRecords(), before);
        ASSERT_FALSE(messageBoxes().shown.empty());
        EXPECT_EQ(messageBoxes().shown.front().title, QString(p.name) == "PostReceipts55" ? "Vequant" : "Sage Accpac Error");
        EXPECT_EQ(core::vqSession->errors().count(), 0);
        messageBoxes().clear();
    }
}

TEST_F(PostingFailuresTest, MissingBatchIsReportedAndNothingWritten)
{
    for (const Procedure& p : procedures()) {
        SCOPED_TRACE(p.name);
        prepare(p);
        entry.batchNumber = "9999";
        const QString before = receiptRecords();
        const receipts::PostingResult result = p.post(record());
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(receiptRecords(), before);
        if (QString(p.name) != "PostReceipts55") EXPECT_EQ(shownTitles(), QStringList({"Batch Not Found"}));
        else EXPECT_FALSE(shownTitles().isEmpty()) << "the ERP refuses the entry";
        EXPECT_EQ(result.documentNumber.value_or(""), "") << "no document number to show";
    }
}

// Once the entry is in the ERP, a failure of the steps after it (here the batch's update with
// its last-entry number) is shown, and the entry counts as saved.
TEST_F(PostingFailuresTest, FailureAfterTheInsertStillAnswersSaved)
{
    setSetting("ConnectInfo", "ReceiptNumber", "False");
    for (const Procedure& p : procedures()) {
        if (QString(p.name) == "PostReceipts55") continue;  // no batch update on 5.5A
        SCOPED_TRACE(p.name);
        prepare(p);
        // The receipt-batch views refuse their Update: the batch's last-entry number is written
        // after the entry's insert, so the failure comes after the entry is in the ERP.
        bool failBatchUpdate = true;
        core::vqSession = std::make_shared<HookedSession>(
            core::vqSession, [&failBatchUpdate](xapi::View& view, const char* operation) {
                if (failBatchUpdate && view.viewId() == "AR0041" && QLatin1String(operation) == QLatin1String("update"))
                    throw VbError::standard(err::ObjectNotSet);
            });
        EXPECT_TRUE(p.post(record()).saved);
        failBatchUpdate = false;
        EXPECT_TRUE(storedEntry());
        ASSERT_EQ(messageBoxes().shown.size(), 1u);
        EXPECT_TRUE(messageBoxes().shown[0].text.startsWith("91: "));
        EXPECT_TRUE(messageBoxes().shown[0].text.contains(QString("In Procedure: modGeneral.") + p.name + "."));
        messageBoxes().clear();
    }
}

}  // namespace

// A saved entry read back from the ERP into the entry the windows show (Get_SavedEntry): a
// receipt with its documents as their details recorded them, a miscellaneous receipt's lines and
// tax classes, found in the batch shown whatever the batch list's setting, and read from what the
// entry holds alone.

#include "ProcedureFixture.h"

#include "core/settings/RegistryHelpers.h"
#include "receipts/SavedEntry.h"
#include "support/DelegatingSession.h"
#include "support/ForwardingView.h"

#include <map>

using namespace vq;
using namespace vq::test;

namespace {

using SavedEntryTest = ReceiptProcedureTest;

// A session that counts, per view, the records its views read and the processes they run.
class CountingSession final : public DelegatingSession {
public:
    using DelegatingSession::DelegatingSession;
    std::map<QString, int> reads;      // Read and Fetch calls that found a record
    std::map<QString, int> processes;  // Process calls

    std::shared_ptr<xapi::View> openView(const QString& viewId, const QString& module) override
    {
        return std::make_shared<Counted>(DelegatingSession::openView(viewId, module), *this);
    }

private:
    class Counted final : public ForwardingView {
    public:
        Counted(std::shared_ptr<xapi::View> view, CountingSession& counts) : ForwardingView(std::move(view)), counts_(counts) {}
        bool read() override { return counted(ForwardingView::read()); }
        bool fetch() override { return counted(ForwardingView::fetch()); }
        void process() override
        {
            ++counts_.processes[viewId()];
            ForwardingView::process();
        }

    private:
        bool counted(bool found)
        {
            if (found) ++counts_.reads[viewId()];
            return found;
        }
        CountingSession& counts_;
    };
};

// The entry the window shows before it reads the saved one: its batch and number.
receipts::ReceiptEntry shownEntry(const receipts::ReceiptEntry& keyed, const QString& entryNumber)
{
    receipts::ReceiptEntry shown;
    shown.batchNumber = keyed.batchNumber;
    shown.batchCurrency = keyed.batchCurrency;
    shown.entryNumber = entryNumber;
    return shown;
}

TEST_F(SavedEntryTest, AReceiptComesBackWithTheDocumentsItAppliesAsTheirDetailsRecordedThem)
{
    signOn("OLDLTD");
    keyEntry("1140", "20000.00", Receipt);  // pays both documents off
    applyRows({1, 2});
    const receipts::PostingResult posted = receipts::PostReceipts(record(), context());
    ASSERT_TRUE(posted.saved);
    const QStringList numbers = entryColumn("AR0044", "IDINVC");
    const QStringList paid = entryColumn("AR0044", "AMTPAYM");
    const QStringList balances = entryColumn("AR0044", "OBSPAYMAMT");
    ASSERT_EQ(numbers.size(), 2);

    const auto saved = receipts::Get_SavedEntry(shownEntry(entry, posted.entryNumber));
    ASSERT_TRUE(saved);
    const receipts::ReceiptEntry& e = saved->entry;
    EXPECT_EQ(e.state(), receipts::EntryState::Saved);
    EXPECT_EQ(e.transType, receipts::Receipt);
    EXPECT_EQ(e.entryNumber, posted.entryNumber);
    EXPECT_EQ(e.description, "Test entry");
    EXPECT_EQ(e.customer.strCustID, "1140");
    EXPECT_EQ(e.payer, entry.customer.strCustName);
    EXPECT_EQ(e.receiptAmount, dec("20000"));
    EXPECT_EQ(e.entryDate, entry.entryDate);
    EXPECT_EQ(e.fiscalYear, entry.fiscalYear);
    EXPECT_EQ(e.fiscalPeriod, entry.fiscalPeriod);
    EXPECT_EQ(e.paymentCode, entry.paymentCode);
    ASSERT_EQ(e.applicationCount(), 2);
    ASSERT_EQ(saved->documents.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const core::ApplyAmountRecord& a = e.applications[std::size_t(i)];
        const receipts::ListedDocument& d = saved->documents[std::size_t(i)];
        EXPECT_EQ(a.Row, i + 1);
        EXPECT_EQ(d.Row, i + 1);
        EXPECT_EQ(a.DocumentNumber, numbers[i]);
        EXPECT_EQ(d.DocumentNumber, numbers[i]);
        EXPECT_EQ(d.PaymentNumber, std::optional<std::int64_t>(1));
        EXPECT_EQ(a.Payment, *Decimal::parse(paid[i]));
        EXPECT_EQ(d.CurrentBalance, *Decimal::parse(balances[i]));
        // What other entries applied is not the saved entry's to record.
        EXPECT_FALSE(d.PendingPayments);
    }
    // What is left unapplied is the figure the ERP stored.
    EXPECT_EQ(e.unapplied().format(2), storedEntry()->get("REMUNAPL").toDecimal().format(2));
    EXPECT_TRUE(shownTitles().isEmpty());
}

TEST_F(SavedEntryTest, MiscReceiptLinesComeBackInTheirPlacesWithTheirAccounts)
{
    for (const char* companyId : {"SAMINC", "OLDLTD"}) {
        SCOPED_TRACE(companyId);
        signOn(companyId);
        keyEntry("", "1247.00", MiscReceipt);
        const QStringList cells54[] = {{"3", "SERV", "Service call", "4200", "", "1,234.50", "REF-A"},
                                       {"7", "", "Freight", "4000-200", "", "12.5", ""}};
        const QStringList cellsVQ[] = {{"SERV", "4200", "1,234.50", "REF-A", "Service call"},
                                       {"", "4000-200", "12.5", "", "Freight"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < (window54 ? 7 : 5); ++c)
                grid.setTextMatrix(r + 1, c, window54 ? cells54[r][c] : cellsVQ[r][c]);
        entry.lineCount = 2;
        // The clerk gave the second authority class 2 in the 5.4 window's tax dialog.
        entry.customerTaxClasses = {"", "2", "", "", ""};
        const receipts::PostingResult posted =
            window54 ? receipts::Post_MiscReceipts54(record(), context()) : receipts::Post_MiscReceipts(record(), context());
        ASSERT_TRUE(posted.saved);

        // The entry shown before has classes of its own; the saved receipt comes back with its own.
        receipts::ReceiptEntry shown = shownEntry(entry, posted.entryNumber);
        shown.customerTaxClasses = {"3", "3", "3", "3", "3"};
        const auto saved = receipts::Get_SavedEntry(shown);
        ASSERT_TRUE(saved);
        const receipts::ReceiptEntry& e = saved->entry;
        EXPECT_EQ(e.transType, receipts::MiscReceipt);
        ASSERT_EQ(e.lineCount, 2);
        ASSERT_EQ(e.lines.size(), 3u);
        // Line numbers are the lines' positions; the account's description is looked up.
        const core::MiscLineRecord& first = e.lines[1];
        EXPECT_EQ(first.LineNumber, 1);
        EXPECT_EQ(first.DistCode, "SERV");
        EXPECT_EQ(first.Description, "Service call");
        EXPECT_EQ(first.Account, "4200");
        EXPECT_EQ(first.AccountDesc, "Service Revenue");
        EXPECT_EQ(first.Amount, dec("1234.50"));
        EXPECT_EQ(first.Reference, "REF-A");
        const core::MiscLineRecord& second = e.lines[2];
        EXPECT_EQ(second.LineNumber, 2);
        EXPECT_EQ(second.Account, "4000200");
        EXPECT_EQ(second.AccountDesc, "Sales - Western Region");
        EXPECT_EQ(second.Amount, dec("12.50"));
        EXPECT_TRUE(e.undistributed().isZero());
        // The older window's misc. receipts carry no taxes.
        const std::array<QString, 5> classes = window54 ? std::array<QString, 5>{"", "2", "", "", ""} : std::array<QString, 5>{};
        EXPECT_EQ(e.customerTaxClasses, classes);
        EXPECT_TRUE(shownTitles().isEmpty());
    }
}

// Showing a saved receipt costs what the receipt holds, however many documents its customer has:
// its header, its detail lines and its claims are read; the customer's open documents are not
// listed at all.
TEST_F(SavedEntryTest, AReceiptIsReadFromWhatItHoldsAlone)
{
    signOn("OLDLTD");
    keyEntry("1140", "100.00", Receipt);
    ASSERT_TRUE(listOpenDocuments());
    applyRows({1});
    const receipts::PostingResult posted = receipts::PostReceipts(record(), context());
    ASSERT_TRUE(posted.saved) << shownTitles().join(", ").toStdString();

    const auto counting = std::make_shared<CountingSession>(core::vqSession);
    const std::shared_ptr<xapi::Session> signedOn = core::vqSession;
    core::vqSession = counting;
    const auto saved = receipts::Get_SavedEntry(shownEntry(entry, posted.entryNumber));
    core::vqSession = signedOn;
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->entry.applicationCount(), 1);
    EXPECT_TRUE(counting->processes.empty());
    EXPECT_EQ(counting->reads["AR0061"], 0);
    EXPECT_EQ(counting->reads["AR0044"], 1);
    EXPECT_EQ(counting->reads["AR0042"], 1);
}

// The batch a window shows is read whatever the slot's "Open" setting: an entry of the demo's
// posted batch and of its batch ready to post is read under every setting, and a setting that is
// no flag is not even looked at.
TEST_F(SavedEntryTest, TheBatchShownIsReadWhateverTheOpenSetting)
{
    const char* settings[] = {nullptr, "True", "False", "maybe"};
    signOn("OLDLTD");
    for (const char* setting : settings) {
        SCOPED_TRACE(setting ? setting : "missing");
        if (setting)
            core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsKey() + "\\Database1\\BatchInfo", "Open",
                                setting);
        receipts::ReceiptEntry posted = shownEntry(entry, "2");
        posted.batchNumber = demoBatch("Receipts - posted");
        const auto read = receipts::Get_SavedEntry(posted);
        ASSERT_TRUE(read.has_value());
        ASSERT_GE(read->entry.lineCount, 1);
        EXPECT_EQ(read->entry.lines[1].DistCode, "MISC");
        EXPECT_EQ(read->entry.lines[1].Account, "4500");
        EXPECT_EQ(read->entry.lines[1].Amount, dec("100"));
        EXPECT_EQ(read->entry.lines[1].Description, "Sundry sales");
        receipts::ReceiptEntry ready = shownEntry(entry, "1");
        ready.batchNumber = demoBatch("Receipts - ready to post");
        EXPECT_TRUE(receipts::Get_SavedEntry(ready).has_value());
        EXPECT_TRUE(messageBoxes().shown.empty());
        shownTitles();
    }
}

}  // namespace

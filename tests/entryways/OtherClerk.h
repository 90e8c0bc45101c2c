#pragma once
// Fixture of the tests with two clerks on one company: the window of clerk A (EntryWindowsTest),
// and clerk B working in a session of their own on the same machine folder (saving a receipt,
// changing a batch's bank, description or status, making a batch); the clerk's ways into the
// batch header and the entry box through keys and clicks; the stored batch read back.

#include "entryways/EntryWindows.h"

#include <vector>

#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/xapi/FilterText.h"
#include "support/ClerkKeys.h"
#include "support/ViewRecords.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace vq::test {

class BatchHeaderTest : public EntryWindowsTest {
protected:
    // The ways the currency of a batch changes under a receipt keyed into it.
    enum class BatchMadeUsdBy { CurrencyBox, BankBox, OtherWorkstation };
    // The clerk keys a receipt of `amount` from `customer` into the batch shown, of the type whose
    // key is `type` (U Unapplied Cash, R Receipt: the customer's documents applied).
    void keyReceiptOfType(int type, const QString& customer, const QString& amount)
    {
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key(type), Qt::ControlModifier);
        typeCustomer(customer);
        typeAmount(amount);
        if (type == Qt::Key_R) {
            ASSERT_GT(applyDocuments(), 0);
        }
        takeBoxTitles();
    }
    // `batch`, shown with a receipt keyed, made a batch of US dollars by the clerk's Currency or
    // Bank box, or by another workstation (the clerk's Save after that is refused and stores
    // nothing).
    void makeBatchUsd(const QString& batch, BatchMadeUsdBy by)
    {
        switch (by) {
        case BatchMadeUsdBy::CurrencyBox: typeIn(w().batchRow().txtCurrency, "USD"); break;
        case BatchMadeUsdBy::BankBox: typeIn(w().batchRow().txtBaBankCode, "USD"); break;
        case BatchMadeUsdBy::OtherWorkstation:
            otherClerkChangesBank(batch, "USD", "USD");
            clickSave();
            EXPECT_EQ(takeBoxTitles(), QStringList{"Receipt Not Saved"});
            EXPECT_TRUE(storedEntries(batch).isEmpty());
            break;
        }
    }
    // Clerk B, signed on in a session of their own, saves an Unapplied Cash receipt of 70.00 of
    // `customer` into `batch`.
    void otherClerkSaves(const QString& batch, const QString& customer)
    {
        auto s = site->open(kind->company);
        auto batches = s->openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        auto entries = s->openView(QStringLiteral("AR0042"), QStringLiteral("AR"));
        auto details = s->openView(QStringLiteral("AR0044"), QStringLiteral("AR"));
        auto adjustments = s->openView(QStringLiteral("AR0045"), QStringLiteral("AR"));
        auto lines = s->openView(QStringLiteral("AR0043"), QStringLiteral("AR"));
        batches->compose({entries.get()});
        entries->compose({batches.get(), lines.get(), details.get()});
        details->compose({entries.get(), adjustments.get()});
        adjustments->compose({details.get()});
        lines->compose({entries.get()});
        batches->browse(xapi::FilterText::condition("CNTBTCH", "=", batch), true);
        ASSERT_TRUE(batches->fetch());
        entries->init();
        entries->put(QStringLiteral("RMITTYPE"), 3);
        entries->put(QStringLiteral("IDCUST"), customer);
        entries->put(QStringLiteral("AMTRMIT"), QStringLiteral("70.00"));
        details->recordClear();
        details->recordGenerate(false);
        details->put(QStringLiteral("IDCUST"), customer);
        details->put(QStringLiteral("TRXTYPE"), 2);
        details->put(QStringLiteral("AMTPAYM"), QStringLiteral("70.00"));
        details->insert();
        entries->insert();
    }
    // Clerk B changes the bank of `batch` (and with a `currency` its currency too).
    void otherClerkChangesBank(const QString& batch, const QString& bank, const QString& currency = {})
    {
        auto s = site->open(kind->company);
        auto batches = s->openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        batches->browse(xapi::FilterText::condition("CNTBTCH", "=", batch), true);
        ASSERT_TRUE(batches->fetch());
        batches->put(QStringLiteral("IDBANK"), bank);
        if (!currency.isEmpty()) batches->put(QStringLiteral("CODECURN"), currency);
        batches->update();
    }
    // Clerk B saves a Receipt of `amount` into `batch` that applies it to `document` of
    // `customer` (the apply process's own application of it).
    void otherClerkPays(const QString& batch, const QString& customer, const QString& document, const QString& amount)
    {
        auto s = site->open(kind->company);
        const auto view = [&](const char* id) { return s->openView(QLatin1String(id), QStringLiteral("AR")); };
        auto batches = view("AR0041"), entries = view("AR0042"), details = view("AR0044"), adjustments = view("AR0045"),
             lines = view("AR0043"), apply = view("AR0061");
        batches->compose({entries.get()});
        entries->compose({batches.get(), lines.get(), details.get()});
        details->compose({entries.get(), adjustments.get(), apply.get()});
        adjustments->compose({details.get()});
        lines->compose({entries.get()});
        apply->compose({batches.get(), entries.get(), lines.get(), details.get(), adjustments.get()});
        batches->browse(xapi::FilterText::condition("CNTBTCH", "=", batch), true);
        ASSERT_TRUE(batches->fetch());
        entries->init();
        entries->put(QStringLiteral("IDCUST"), customer);
        entries->put(QStringLiteral("AMTRMIT"), amount);
        apply->put(QStringLiteral("IDCUST"), customer);
        apply->put(QStringLiteral("CNTBTCH"), batch);
        apply->process();
        for (int n = 1;; ++n) {
            apply->putWithoutVerification(QStringLiteral("CNTKEY"), -n);
            ASSERT_TRUE(apply->read()) << "document " << document.toStdString() << " listed";
            if (apply->get(QStringLiteral("IDINVC")).toString().trimmed() != document) continue;
            apply->put(QStringLiteral("APPLY"), QStringLiteral("Y"));
            apply->update();
            break;
        }
        entries->insert();
    }
    // Clerk B deletes entry `entry` of `batch`.
    void otherClerkDeletes(const QString& batch, const QString& entry)
    {
        auto s = site->open(kind->company);
        auto batches = s->openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        auto entries = s->openView(QStringLiteral("AR0042"), QStringLiteral("AR"));
        batches->compose({entries.get()});
        entries->compose({batches.get()});
        batches->browse(xapi::FilterText::condition("CNTBTCH", "=", batch), true);
        ASSERT_TRUE(batches->fetch());
        entries->browse(xapi::FilterText::condition("CNTITEM", "=", entry), true);
        ASSERT_TRUE(entries->fetch()) << "entry " << entry.toStdString();
        entries->remove();
    }
    // Clerk B changes the description of `batch`.
    void otherClerkDescribes(const QString& batch, const QString& description)
    {
        auto s = site->open(kind->company);
        auto batches = s->openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        batches->browse(xapi::FilterText::condition("CNTBTCH", "=", batch), true);
        ASSERT_TRUE(batches->fetch());
        batches->put(QStringLiteral("BATCHDESC"), description);
        batches->update();
    }
    // Clerk B posts `batch` (its status set to posted, as the ERP's posting leaves it).
    void otherClerkPosts(const QString& batch) { otherClerkSetsStatus(batch, 3); }
    // Clerk B sets the status of `batch` (7: ready to post).
    void otherClerkSetsStatus(const QString& batch, int status)
    {
        auto s = site->open(kind->company);
        auto batches = s->openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        batches->browse(xapi::FilterText::condition("CNTBTCH", "=", batch), true);
        ASSERT_TRUE(batches->fetch());
        batches->put(QStringLiteral("BATCHSTAT"), status);
        batches->update();
    }
    // Clerk B deletes `batch` (the ERP lets an empty batch go).
    void otherClerkDeletesBatch(const QString& batch)
    {
        auto s = site->open(kind->company);
        auto batches = s->openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        batches->browse(xapi::FilterText::condition("CNTBTCH", "=", batch), true);
        ASSERT_TRUE(batches->fetch());
        batches->remove();
    }
    // The stored batch's fields of `fields`, "|" between them.
    QString storedBatch(const QString& batch, const QStringList& fields)
    {
        auto s = site->open(kind->company);
        return viewRecords(*s, QStringLiteral("AR0041"), xapi::FilterText::condition("CNTBTCH", "=", batch), fields)
            .value(0);
    }
    // Clerk B makes a new empty batch; answers its number.
    QString otherClerkMakesBatch()
    {
        auto s = site->open(kind->company);
        auto batches = s->openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        batches->init();
        batches->update();
        return batches->get(QStringLiteral("CNTBTCH")).toString().trimmed();
    }
    // The entry number typed over what the box holds, and the box left by Tab.
    void typeIn(QWidget* box, const QString& text)
    {
        keys::click(box);
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type(text);
        keys::press(Qt::Key_Tab);
    }
    // A menu item chosen by clicks on the menu bar's title and on the item.
    void chooseMenuItem(QMenu* menu, QAction* item)
    {
        QMenuBar* bar = w().menuBar();
        keys::click(bar, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(menu->isVisible());
        keys::click(menu, menu->actionGeometry(item).center());
    }
    // The stored batch's bank and currency, "bank/currency".
    QString storedBank(const QString& batch)
    {
        auto s = site->open(kind->company);
        return viewRecords(*s, QStringLiteral("AR0041"), xapi::FilterText::condition("CNTBTCH", "=", batch),
                           {"IDBANK", "CODECURN"})
            .value(0)
            .replace(QLatin1Char('|'), QLatin1Char('/'));
    }
    // New Batch clicked: an empty batch whose header is open; answers its number.
    QString newBatch()
    {
        keys::click(w().batchRow().twbBaNew);
        takeBoxTitles();
        EXPECT_FALSE(w().batchRow().txtBaBankCode->isHidden()) << "the header of an empty batch is open";
        return w().entry().batchNumber;
    }
    // The one box shown since the last look: its title, and its text holds `words`.
    void expectOneBox(const QString& title, const QString& words)
    {
        ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
        EXPECT_TRUE(messageBoxes().shown.front().text.contains(words)) << shownBoxes();
        EXPECT_EQ(takeBoxTitles(), QStringList{title});
    }
    // An Unapplied Cash receipt of `amount` keyed into the entry shown (new).
    void keyUnappliedCash(const QString& amount)
    {
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key_U, Qt::ControlModifier);
        typeCustomer(kind->customer);
        typeAmount(amount);
        takeBoxTitles();
    }
    // A new Unapplied Cash receipt of 25.00 keyed into the batch another workstation is about to
    // change: a new batch of its own when it is to be deleted outright (the ERP deletes only an
    // empty batch), else the batch shown. Answers the batch's number.
    QString keyCashIntoTheBatchToChange(bool deletedOutright)
    {
        QString batch = w().entry().batchNumber;
        if (deletedOutright) batch = newBatch();
        else startNewEntry();
        keyUnappliedCash(QStringLiteral("25"));
        return batch;
    }
    // Clerk B sets the statuses of `batch` in turn; none: B deletes it outright.
    void otherClerkChangesBatch(const QString& batch, const std::vector<int>& statuses)
    {
        if (statuses.empty()) otherClerkDeletesBatch(batch);
        for (const int status : statuses) otherClerkSetsStatus(batch, status);
    }
    bool headerLocked()
    {
        return w().batchRow().txtBaBankCode->isHidden() && !w().batchRow().lblBankCode->isHidden() &&
               w().batchRow().kqeBaDate->isHidden();
    }
};

}  // namespace vq::test

// Reading the batch list, the entry list and the next entry number from the ERP's batch views.

#include "entryparts/ReceiptLists.h"

#include "core/errors/ErrorBoxes.h"
#include "core/lookups/ErpAccess.h"
#include "platform/runtime/VbConvert.h"
#include "platform/xapi/FilterText.h"
#include "platform/xapi/View.h"
#include "receipts/ReceiptViews.h"

#include <algorithm>

namespace vq::entryparts {

namespace {

// Only batches with BATCHSTAT 1 and payment type CA are listed.
const QString kOpenBatches = QStringLiteral("(BATCHSTAT=1 AND CODEPYMTYP=CA)");
// This widens the status test to 1, 3 or 7 and keeps the same payment-type condition.
const QString kOpenAndPostedBatches = QStringLiteral("((BATCHSTAT=1  OR BATCHSTAT=3 OR BATCHSTAT=7) AND CODEPYMTYP=CA)");

}  // namespace

QString batchStatusText(const core::BatchRecord& batch)
{
    // A batch marked BatchGone reads "Deleted" even though the ERP no longer stores it.
    if (batch.Status == core::BatchRecord::BatchGone) return QStringLiteral("Deleted");
    if (!batch.StatusText.isEmpty()) return batch.StatusText;
    // This is reached when readBatchStatus found no presentation name for the status, e.g. "Status
    // 9".
    return QStringLiteral("Status %1").arg(batch.Status);
}

void readBatchStatus(xapi::View& batches, core::BatchRecord& batch)
{
    const xapi::Field& status = batches.field(QStringLiteral("BATCHSTAT"));
    batch.Status = std::int32_t(status.value().toInt());
    // StatusText is cleared first, so a status with no presentation entry leaves it empty and
    // batchStatusText falls back to the number.
    batch.StatusText.clear();
    // When several entries match, the last one wins.
    for (const xapi::PresentationList::Entry& named : status.presentation().entries())
        if (named.value == batch.Status) batch.StatusText = named.text;
}

QString batchClosedReason(const core::BatchRecord& batch)
{
    const QString number = batch.Batch.trimmed();
    const QString lookedAt = QStringLiteral("its receipts can be looked at and printed; nothing more is saved into it.");
    switch (batch.Status) {
    case core::BatchRecord::BatchOpen:
    // Open and ready batches take receipts, so no reason is returned.
    case core::BatchRecord::BatchReady: return {};
    case core::BatchRecord::BatchGone:
        return QStringLiteral("Batch %1 was deleted on another workstation: nothing can be saved into it. Choose or "
                              "make another batch.")
            .arg(number);
    case core::BatchRecord::BatchPosted: return QStringLiteral("Batch %1 is posted: %2").arg(number, lookedAt);
    case core::BatchRecord::BatchDeleted:
        return QStringLiteral("Batch %1 is deleted: %2 Choose or make another batch.").arg(number, lookedAt);
    case core::BatchRecord::BatchBeingPosted: return QStringLiteral("Batch %1 is being posted: %2").arg(number, lookedAt);
    default:
        return QStringLiteral("Batch %1 has status %2 in the ERP: nothing can be saved into it.").arg(number).arg(batch.Status);
    }
}

core::BatchRecord batchRecordRead(xapi::View& view, const BatchListing& listing,
                                  const std::function<bool(const QString&)>& bankMulticurrency)
{
    // This reads a field as text, trimmed with vb::Trim when asked to.
    const auto field = [&](const char* name, bool trim) {
        const QString text = view.get(QLatin1String(name)).toString();
        return trim ? vb::Trim(text) : text;
    };
    const bool trim = listing.trimFields;
    core::BatchRecord batch;
    batch.Batch = field("CNTBTCH", trim);
    // The description is trimmed whatever listing.trimFields says.
    batch.Description = field("BATCHDESC", true);
    batch.Bank = field("IDBANK", trim);
    batch.Entries = field("CNTENTER", trim);
    batch.Amount = field("AMTENTER", trim);
    batch.BatchDate = view.get(QStringLiteral("DATEBTCH")).toDate();
    batch.Currency = field("CODECURN", trim);
    // The bank code is passed as read, so it is untrimmed when trimFields is off.
    batch.MultiCurrency = bankMulticurrency(batch.Bank);
    // The deposit sequence is kept untrimmed.
    if (listing.depositSequence) batch.DepositSeq = field("DEPSEQ", false);
    readBatchStatus(view, batch);
    return batch;
}

bool loadBatchList(std::vector<core::BatchRecord>& batches, bool openOnly, const BatchListing& listing,
                   const std::function<bool(const QString&)>& bankMulticurrency, const QString& procedure)
{
    bool listed = false;
    try {
        auto view = core::erp::openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        // On a failed open or browse the error goes to the catch before clear(), so the old list
        // stays as it was.
        view->browse(openOnly ? kOpenBatches : kOpenAndPostedBatches, true);
        batches.clear();
        while (view->fetch()) {
            batches.push_back(batchRecordRead(*view, listing, bankMulticurrency));
            listed = true;
        }
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, procedure);
    }
    // The result is false both for a browse with no rows (the list is then empty) and for an
    // error.
    return listed;
}

void loadEntryList(std::vector<QString>& entries, const QString& batch, const QString& count, EntryListing listing,
                   const QString& procedure)
{
    try {
        const receipts::ReceiptViews views = receipts::ReceiptViews::open(receipts::ViewSet::Short, false);
        // A count of "0" gives one blank place for a new entry and reads nothing more.
        if (count == QLatin1String("0")) {
            entries.assign(1, QString());
            return;
        }
        // The count is converted and clamped at 0, so "5" gives five blank places, filled by the
        // reads below.
        const std::size_t announced = std::size_t(std::max(0, vb::CLng(count)));
        entries.assign(announced, QString());
        views.batches->browse(receipts::shownBatchFilter(batch), true);
        // When the batch is not found under the filter, the blank places of the count stay.
        if (!views.batches->fetch()) return;
        views.entries->browse(receipts::batchCondition(batch), true);
        if (listing == EntryListing::AsCounted) {
            for (std::size_t i = 0; views.entries->fetch(); ++i) {
                // More entries than the count: no element for this one.
                if (i >= entries.size()) throw VbError::standard(err::SubscriptOutOfRange);
                entries[i] = vb::Trim(views.entries->get(QStringLiteral("CNTITEM")).toString());
            }
            return;
        }
        // Stored numbers are kept untrimmed. If the count is "3" and two entries are stored, the
        // list becomes those two.
        std::vector<QString> found;
        while (views.entries->fetch()) found.push_back(views.entries->get(QStringLiteral("CNTITEM")).toString());
        if (found.empty()) return;
        entries = std::move(found);
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, procedure);
    }
}

std::vector<QString> storedEntryNumbers(const QString& batch, const QString& procedure)
{
    std::vector<QString> numbers;
    try {
        const receipts::ReceiptViews views = receipts::ReceiptViews::open(receipts::ViewSet::Short, false);
        // A batch that is not found gives an empty list.
        if (!receipts::findBatch(*views.batches, batch)) return numbers;
        views.entries->browse(receipts::batchCondition(batch), true);
        while (views.entries->fetch()) numbers.push_back(vb::Trim(views.entries->get(QStringLiteral("CNTITEM")).toString()));
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, procedure);
    }
    return numbers;
}

std::int32_t nextAvailableEntry(const QString& batch, const QString& procedure)
{
    try {
        auto batches = core::erp::openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        // The batch number is quoted into the filter text.
        batches->browse(QStringLiteral("(CNTBTCH=") + xapi::FilterText::quoted(batch) + QStringLiteral(")"), true);
        // This reads the batch's CNTLASTITM; the 0 below covers a batch that is not found and an
        // error.
        if (batches->fetch()) return std::int32_t(batches->get(QStringLiteral("CNTLASTITM")).toInt());
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, procedure);
    }
    return 0;
}

// From current 4, command 1 gives 3 and command 2 gives 5. The caller checks the range: 0 - 1
// gives -1.
int movedPosition(int command, int current, int last)
{
    switch (command) {
    case 0: return 0;
    case 1: return current - 1;
    case 2: return current + 1;
    default: return last;
    }
}

int movedByNumber(int command, const std::vector<QString>& numbers, const QString& from)
{
    // Numbers compare by value, so " 12" and "12" are equal; text that does not parse counts as 0.
    const auto value = [](const QString& number) { return number.trimmed().toLongLong(); };
    const bool fromNothing = from.trimmed().isEmpty();
    const long long shown = value(from);
    int found = -1;
    for (int i = 0; i < static_cast<int>(numbers.size()); ++i) {
        const QString& number = numbers[std::size_t(i)];
        if (number.trimmed().isEmpty()) continue;
        const long long n = value(number);
        switch (command) {
        // First means the first non-blank place.
        case 0: return i;
        case 1:
            // Every lower number overwrites found, so with ascending numbers the last one below
            // from wins. For {"", "3", "7", "12"} and from "7" this is index 1; a blank from never
            // sets it, which gives -1.
            if (!fromNothing && n < shown) found = i;
            break;
        case 2:
            // The first number above from returns at once: index 3 ("12") in the example. A blank
            // from returns the first non-blank place.
            if (fromNothing || n > shown) return i;
            break;
        // Last means the last non-blank place.
        default: found = i;
        }
    }
    return found;
}

}  // namespace vq::entryparts

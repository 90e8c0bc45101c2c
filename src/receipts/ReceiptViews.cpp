/*
 * Opens and links the set of AR views through which receipts are read and posted, and creates
 * dated cash batches. It also reads a distribution line's five tax amounts and builds the filters
 * that find a batch or entry by number. Further functions turn a company slot into a registry
 * section and read the settings for batch listing and receipt numbering. ReceiptViews::open must
 * compose the views before any posting uses them, and dateBatch opens its own set for each call.
 */
#include "receipts/ReceiptViews.h"

#include "core/lookups/ErpAccess.h"
#include "core/settings/RegistryHelpers.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/xapi/FilterText.h"

namespace vq::receipts {

using xapi::FilterText::condition;

// The Full set also opens AR0406 and AR0170; in the Short set those pointers stay empty and are
// left out of every compose. detailsWithApply adds the apply view to the details view's
// composition.
ReceiptViews ReceiptViews::open(ViewSet set, bool detailsWithApply)
{
    const QString ar = QStringLiteral("AR");
    const bool full = set == ViewSet::Full;
    ReceiptViews v;
    v.batches = core::erp::openView(QStringLiteral("AR0041"), ar);
    v.entries = core::erp::openView(QStringLiteral("AR0042"), ar);
    v.details = core::erp::openView(QStringLiteral("AR0044"), ar);
    v.adjustments = core::erp::openView(QStringLiteral("AR0045"), ar);
    v.lines = core::erp::openView(QStringLiteral("AR0043"), ar);
    v.apply = core::erp::openView(QStringLiteral("AR0061"), ar);
    if (full) {
        v.optional = core::erp::openView(QStringLiteral("AR0406"), ar);
        v.claims = core::erp::openView(QStringLiteral("AR0170"), ar);
    }
    v.batches->compose({v.entries});
    if (full)
        v.entries->compose({v.batches, v.lines, v.details, v.optional, v.claims});
    else
        v.entries->compose({v.batches, v.lines, v.details});
    if (detailsWithApply)
        v.details->compose({v.entries, v.adjustments, v.apply});
    else
        v.details->compose({v.entries, v.adjustments});
    v.adjustments->compose({v.details});
    v.lines->compose({v.entries});
    v.apply->compose({v.batches, v.entries, v.lines, v.details, v.adjustments});
    if (full) {
        v.optional->compose({v.entries});
        v.claims->compose({v.entries});
    }
    return v;
}

std::shared_ptr<xapi::View> createCashBatch()
{
    // A new cash batch is made from number "0" and initialised, then described with today's short
    // date, dated today and written with update().
    auto batches = core::erp::openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
    batches->putWithoutVerification(QStringLiteral("CODEPYMTYP"), QStringLiteral("CA"));
    batches->putWithoutVerification(QStringLiteral("CNTBTCH"), QStringLiteral("0"));
    batches->init();
    batches->put(QStringLiteral("BATCHDESC"), QStringLiteral("Sorbex - ") + vb::ShortDate(clock::today()));
    batches->put(QStringLiteral("DATEBTCH"), clock::today());
    batches->update();
    return batches;
}

// The batch and entry numbers go into filters as quoted values, so that whatever text they hold
// stays one value of its condition.
std::array<Decimal, 5> bankTaxesOfLine(xapi::View& lines)
{
    // The five TXAMTn amounts are read first; only when all five are zero are the TXAMTnTC amounts
    // used instead. Example: TXAMT1 to 5 all 0 and TXAMT2TC 4.555 give 4.56 at position 1 (index
    // 1), and every other position comes from its TC field.
    std::array<Decimal, 5> taxes;
    bool kept = false;
    for (int n = 1; n <= 5; ++n) {
        taxes[std::size_t(n - 1)] = lines.get(QStringLiteral("TXAMT%1").arg(n)).toDecimal();
        kept = kept || !taxes[std::size_t(n - 1)].isZero();
    }
    if (!kept)
        for (int n = 1; n <= 5; ++n) taxes[std::size_t(n - 1)] = lines.get(QStringLiteral("TXAMT%1TC").arg(n)).toDecimal();
    for (Decimal& tax : taxes) tax = tax.rounded(2, Rounding::HalfAwayFromZero);
    return taxes;
}

// Always the TC amounts, each rounded to cents.
std::array<Decimal, 5> customerTaxesOfLine(xapi::View& lines)
{
    std::array<Decimal, 5> taxes;
    for (int n = 1; n <= 5; ++n)
        taxes[std::size_t(n - 1)] =
            lines.get(QStringLiteral("TXAMT%1TC").arg(n)).toDecimal().rounded(2, Rounding::HalfAwayFromZero);
    return taxes;
}

QString batchCondition(const QString& batchNum) { return condition(QStringLiteral("CNTBTCH"), QStringLiteral("="), batchNum); }

QString entryFilter(const QString& batchNum, const QString& entryNum)
{
    return batchCondition(batchNum) + QStringLiteral(" AND ") + condition(QStringLiteral("CNTITEM"), QStringLiteral("="), entryNum);
}

// Returns whether the browse over that batch number fetched a row.
bool findBatch(xapi::View& batches, const QString& batchNum)
{
    batches.browse(batchCondition(batchNum), true);
    return batches.fetch();
}

// A batch that is not found is left alone and nothing is reported; a found batch gets the date, is
// processed with PROCESSCMD "0", and is updated.
void dateBatch(ViewSet set, const QString& batchNum, const QDate& date)
{
    const ReceiptViews views = ReceiptViews::open(set, true);
    if (!findBatch(*views.batches, batchNum)) return;
    views.batches->put(QStringLiteral("DATEBTCH"), date);
    views.batches->putWithoutVerification(QStringLiteral("PROCESSCMD"), QStringLiteral("0"));
    views.batches->process();
    views.batches->update();
}

// Accepts one or two digits after trimming, with a value from 1 to 10: " 3 " and "03" give 3,
// while "", "11" or "3a" throw InvalidCall.
int companySlotNumber(const QString& companySlot)
{
    const QString text = vb::Trim(companySlot);
    bool digits = !text.isEmpty() && text.size() <= 2;
    for (QChar c : text) digits = digits && c.isDigit();
    const int slot = digits ? text.toInt() : 0;
    if (slot < 1 || slot > 10)
        throw VbError(vq::err::InvalidCall, QStringLiteral("\"%1\" is not a company slot.").arg(text));
    return slot;
}

// The slot's "Open" value decides, and "True" is used when it is absent.
bool openBatchesOnly(const QString& companySlot)
{
    const QString key = core::batchInfoSection(companySlotNumber(companySlot));
    return vb::CBool(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, key, QStringLiteral("Open"), QStringLiteral("True")));
}

// With openOnly, only status 1 is listed; otherwise statuses 1, 3 and 7 are. Both forms require
// cash batches and the given number.
QString listedBatchFilter(bool openOnly, const QString& batchNum)
{
    const QString statuses = openOnly ? QStringLiteral("(BATCHSTAT=1 and CODEPYMTYP=CA) AND ")
                                      : QStringLiteral("((BATCHSTAT=1  OR BATCHSTAT=3 OR BATCHSTAT=7) AND CODEPYMTYP=CA) AND ");
    return statuses + batchCondition(batchNum);
}

QString shownBatchFilter(const QString& batchNum)
{
    return QStringLiteral("CODEPYMTYP=CA AND ") + batchCondition(batchNum);
}

// Returns true only when the ReceiptNumber setting reads exactly "False"; when the setting is
// absent it defaults to "True", which returns false.
bool erpNumbersReceipts()
{
    return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection(QStringLiteral("ConnectInfo")),
                              QStringLiteral("ReceiptNumber"), QStringLiteral("True"))
        == QStringLiteral("False");
}

}  // namespace vq::receipts

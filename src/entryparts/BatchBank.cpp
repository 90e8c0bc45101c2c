// The bank checks and look-ups of a batch header.

#include "entryparts/BatchBank.h"

#include "core/errors/ErrorBoxes.h"
#include "core/lookups/BankLookups.h"
#include "platform/runtime/VbConvert.h"
#include "platform/xapi/View.h"

namespace vq::entryparts {

// Gives bankCodeKnown's answer; a VbError is shown, labelled with `procedure`, and gives false.
bool checkBankCode(const QString& bank, const QString& procedure)
{
    try {
        return core::bankCodeKnown(bank);
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, procedure);
    }
    return false;
}

bool checkBankCurrency(const QString& currency, const QString& bank, const QString& procedure)
{
    try {
        return core::bankCurrencyKnown(bank, currency);
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, procedure);
    }
    return false;
}

// False also when findBank finds no such bank.
bool bankTakesSeveralCurrencies(const QString& bank, const QString& procedure)
{
    try {
        if (auto banks = core::findBank(bank)) return banks->get(QStringLiteral("MULTICUR")).toBool();
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, procedure);
    }
    return false;
}

// `batch` is called only after the bank is found, so an unknown bank neither calls it nor changes
// any record. A VbError is shown, labelled with `procedure`, and ends the call.
void readBatchBank(const QString& bank, const std::function<core::BatchRecord*()>& batch, bool trimCurrency,
                   const QString& procedure)
{
    try {
        auto banks = core::findBank(bank);
        if (!banks) return;
        const QString currency = banks->get(QStringLiteral("CURNSTMT")).toString();
        const bool multi = banks->get(QStringLiteral("MULTICUR")).toBool();
        if (core::BatchRecord* record = batch()) {
            record->Currency = trimCurrency ? vb::Trim(currency) : currency;
            record->MultiCurrency = multi;
        }
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, procedure);
    }
}

}  // namespace vq::entryparts

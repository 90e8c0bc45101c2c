/*
 * Answers the batch headers' questions about banks by opening a fresh BK view for each call,
 * narrowing it with a FilterText condition on the trimmed bank code and taking the first record
 * fetched. bankCodeKnown and bankCurrencyKnown show an entry box themselves when nothing matches,
 * while findBank hands the browsed view back to the caller. ERP errors are not caught here, so
 * they reach the caller.
 */
#include "core/lookups/BankLookups.h"

#include "core/errors/InvalidEntry.h"
#include "core/lookups/ErpAccess.h"
#include "platform/runtime/VbConvert.h"
#include "platform/xapi/FilterText.h"

namespace vq::core {

namespace {

using xapi::FilterText::condition;

const QString kBank = QStringLiteral("BK");

std::shared_ptr<xapi::View> banksView() { return erp::openView(QStringLiteral("BK0001"), kBank); }

QString bankCondition(const QString& bank) { return condition(QStringLiteral("BANK"), QStringLiteral("="), vb::Trim(bank)); }

// Loads the first record matching the filter into the view; false when none matches.
bool browseFirst(xapi::View& view, const QString& filter)
{
    view.browse(filter, true);
    return view.fetch();
}

}  // namespace

bool bankCodeKnown(const QString& bank)
{
    auto banks = banksView();
    banks->init();
    banks->setOrder(0);
    if (browseFirst(*banks, bankCondition(bank))) return true;
    showUnknownCode(QStringLiteral("Bank Code"));
    return false;
}

bool bankCurrencyKnown(const QString& bank, const QString& currency)
{
    auto banks = banksView();
    auto currencies = erp::openView(QStringLiteral("BK0002"), kBank);
    // The two views are composed with each other before the currency view is initialised. The
    // currency filter names BANK as well as CURN, so a currency that belongs only to another bank
    // is not matched.
    banks->compose({currencies, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    currencies->compose({banks, nullptr, nullptr, nullptr});
    currencies->init();
    currencies->setOrder(0);
    if (browseFirst(*currencies, xapi::FilterText::allOf(bankCondition(bank), condition(QStringLiteral("CURN"),
                                                                                            QStringLiteral("="),
                                                                                            vb::Trim(currency)))))
        return true;
    showInvalidEntry(QStringLiteral("The Currency Code that was entered is not a valid\r\n"
                                    "Sage Accpac Currency Code for the selected Bank.\r\n"
                                    "Please re-enter the Currency Code or use the finder."));
    return false;
}

std::shared_ptr<xapi::View> findBank(const QString& bank)
{
    auto banks = banksView();
    // On a match the view is returned still positioned on the bank's record; on a miss it is
    // dropped, which releases it.
    return browseFirst(*banks, bankCondition(bank)) ? banks : nullptr;
}

}  // namespace vq::core

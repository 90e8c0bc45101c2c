#pragma once
// The records that the program's windows, posting and printing share. Amounts and rates are
// exact decimals; amounts that travel as text keep the "#,###,##0.00" form.

#include "platform/runtime/Decimal.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace vq::core {

// One receipt batch of an entry window's batch list (from the AR batch view).
struct BatchRecord {
    QString Batch;        // batch number
    QString Description;
    QString Bank;
    QString Entries;      // entry count as text, "0" for none
    QString Amount;       // batch total as text
    QDate BatchDate;
    QString Currency;
    bool MultiCurrency = false;  // the batch's bank takes several currencies
    QString DepositSeq;
    // The batch's status as the ERP held it when it was last read (its BATCHSTAT: 1 open, 2
    // deleted, 3 posted, 4 being posted, 7 ready to post), or BatchGone: no longer stored at all.
    std::int32_t Status = 1;
    // The ERP's own name of that status (its presentation list of BATCHSTAT).
    QString StatusText;
    static constexpr std::int32_t BatchOpen = 1, BatchDeleted = 2, BatchPosted = 3, BatchBeingPosted = 4,
                                  BatchReady = 7, BatchGone = 0;
    // The ERP takes receipts into it (open or ready to post); any other batch is only looked at:
    // its stored receipts are read and printed, nothing more is keyed or saved into it.
    bool takesReceipts() const { return Status == BatchOpen || Status == BatchReady; }
};

// One active payment code of the company.
struct PayCodeRecord {
    QString Code;         // as the ERP returns it, not trimmed
    QString Description;  // trimmed
    std::int16_t PayType = 0;
};

// The first and last day of one fiscal period (null dates when unset).
struct FiscalPeriod {
    QDate PeriodStart;
    QDate PeriodEnd;
};

// One fiscal year with the dates of all its 13 periods.
struct FiscalYearRecord {
    static constexpr int PeriodCount = 13;

    QString Year;
    std::array<FiscalPeriod, PeriodCount> Periods;  // Periods[p - 1] is period p

    // Period p, 1 .. 13; any other number raises error 9.
    FiscalPeriod& period(int p);
    const FiscalPeriod& period(int p) const;
};

// One document the receipt being keyed applies: the grid row that lists it (the apply-document
// process lists it under the key -Row), the document and scheduled payment, the pending balance
// and available discount it was applied against, and what the receipt pays on it and the
// discount it takes (amounts in the customer's currency). OldText is what the row's Apply cell
// showed before ("No", "Pend").
struct ApplyAmountRecord {
    std::int32_t Row = 0;
    QString DocumentNumber;
    std::optional<std::int64_t> PaymentNumber;  // none when the window does not show one
    Decimal PendingBalance;
    Decimal DiscountAvailable;
    Decimal Payment;
    Decimal Discount;
    QString OldText;
};

// A customer of the company as the entry windows show it, with the rate that converts its
// currency into the current batch's (1 when they are equal or the company is single-currency; 0
// while no rate is in effect or none was read) and the date of that rate.
struct CustomerRecord {
    QString strCustID;
    QString strCustName;
    QString strCustGroup;
    QString strCustAddress1;
    QString strCustAddress2;
    QString strCustCity;
    QString strCustState;
    QString strCustPostal;
    QString strCustCountry;
    QString strCustPhone;
    QString strCustFax;
    QString strCustContact;
    QString strCustEmail;
    QString strCustCurrency;
    Decimal dblCustBalance;
    Decimal sngExchangeRate;
    QDate rateDate;  // the date the rate is dated; null for one currency or no rate
};

// One distribution line of a miscellaneous receipt.
struct MiscLineRecord {
    std::int32_t LineNumber = 0;
    QString DistCode;
    QString Description;
    QString Account;
    QString AccountDesc;
    Decimal Amount;
    QString Reference;
    // The line's tax per authority position of the entry's tax group (1 to 5 at 0 to 4), in the
    // batch's currency, as the line is charged it.
    std::array<Decimal, 5> Taxes;
    // The same taxes in the customer's currency where the receipt converts into it, as the ERP's
    // computation charged them (or as the receipt was saved with them).
    std::array<Decimal, 5> CustomerTaxes{};
};

// What a number box or cell shows until the clerk types a number: a new advance credit claim's
// document number, a new Misc. Receipt's invoice number. It names no document, and is stored as
// no number.
inline const QString kNumberNotTyped = QStringLiteral("***NEW***");

// One advance credit claimed by a receipt.
struct AdvanceCreditRecord {
    QString DocNumber;  // kNumberNotTyped marks a claim whose number was never typed
    QString Reference;
    QString Description;
    Decimal ClaimAmount;
};

// One authority of the current tax group.
struct TaxAuthorityRecord {
    QString Authority;  // trimmed code, empty when the group has none at this position
    bool Taxable = false;
};

// The authorities of a tax group by their position in the group, 1 to 5.
class TaxAuthorityArray {
public:
    static constexpr int Size = 5;

    // Position n, 1 .. 5; any other position raises error 9.
    TaxAuthorityRecord& operator[](int n);
    const TaxAuthorityRecord& operator[](int n) const;

private:
    std::array<TaxAuthorityRecord, Size> items_;
};

}  // namespace vq::core

#pragma once
// The taxes of a miscellaneous receipt. Each distribution line carries its tax per authority
// position of the entry's tax group (MiscLineRecord::Taxes); the receipt's tax is always their
// sum (ReceiptEntry::taxTotal), and that is what the entry window's Total Tax, the tax dialogs,
// the saved header and lines and the printed receipt show.
//
// What the lines carry comes from the ERP's one computation (core::Calculate_SalesTaxes: the
// group's method, the buyer's classes by authority, the authorities' limits), by the Calculate
// Tax option (a per-user setting):
//   - on: every change of the lines, the group or the classes charges the lines afresh;
//   - off: a change takes every line's tax back to 0.00 until the clerk has the lines charged
//     (Document Taxes' Calculate Taxes, or the Account/Tax dialog while Distribute Taxes asked
//     it to compute: ReceiptEntry::taxesCalculated); from then on every change charges them
//     afresh, as with the option on.
// Only a change does: leaving a box or a cell on what it held (the group taken, the class given)
// changes no figure the clerk saw, whatever the option.
//
// The authorities' limits are compared in the batch's currency the lines are keyed in, at the
// customer's rate where the receipt converts (taxes/SalesTax.h of the ERP, the one computation).
// The lines carry their taxes in the customer's currency too, as that computation converts them
// (MiscLineRecord::CustomerTaxes): a tax its maximum decided is, in the maximum's own currency,
// the maximum itself.
//
// The tax classes the clerk gives belong to their authorities: the entry holds them by position
// of its group, and a change of group moves each to its authority's new position, or drops it
// where the new group does not hold that authority.

#include "receipts/ReceiptEntry.h"

#include "platform/runtime/Decimal.h"

#include <QString>
#include <array>
#include <vector>

namespace vq::receipts {

struct ReceiptTaxes {
    static constexpr int Positions = 5;
    using ByAuthority = std::array<Decimal, Positions>;
    std::array<QString, Positions> classes;  // the tax class each position is charged at
    std::vector<ByAuthority> lines;          // line n (1 .. lineCount) at n - 1
    std::vector<ByAuthority> inCustomers;    // the same in the customer's currency (the receipt converts)
    ByAuthority byAuthority;                 // the lines' taxes added up per position
    Decimal total;                           // and in all
    QString failure;                         // why the computation could not work them out
};

// What the ERP's computation charges the entry's lines 1 .. lineCount at its group, customer
// and classes.
// A failure is shown in the ERP's box, or only kept (ReceiptTaxes::failure) without `showFailure`.
ReceiptTaxes computedTaxesOf(const ReceiptEntry& entry, bool showFailure = true);
// What the entry's lines carry, with the classes the entry is charged at.
ReceiptTaxes carriedTaxesOf(const ReceiptEntry& entry);

// Charges the lines what the computation gives them.
void chargeTaxes(ReceiptEntry& entry);
// The clerk asks for the lines' taxes with the option off: charged now and after every change.
void calculateTaxesAsked(ReceiptEntry& entry);
// After a change of the lines, the group or the classes: charged afresh with Calculate Tax on or
// once the clerk had them calculated; else every line's tax back to 0.00.
void followTaxes(ReceiptEntry& entry);

// The customer's rate read again (the batch's currency or bank changed, by this window or another
// workstation): the entry converts at `rate` of `rateDate` from now on, and the lines' taxes
// follow (followTaxes): their figures in the customer's currency and the limits compared at the
// rate are worked out again.
void takeRate(ReceiptEntry& entry, const QString& customerCurrency, const Decimal& rate, const QDate& rateDate);

// The entry takes tax group `group` (blank: none): its authorities are read, the classes given
// follow their authorities, and the taxes follow (followTaxes). Every way of changing the group
// (the window's box and finder, the customer's own group, Document Taxes) goes through here.
void changeTaxGroup(ReceiptEntry& entry, const QString& group);
// The entry's group's authorities read again as the ERP holds them now (the administrator may have
// changed them): the classes given follow their authorities; the lines' taxes are not touched.
void readTaxAuthorities(ReceiptEntry& entry);

// The clerk gives the class of authority position `position` (1 to 5); the taxes follow. The class
// already given changes nothing.
void giveTaxClass(ReceiptEntry& entry, int position, const QString& taxClass);

// What the entry holds of its taxes (group, authorities, classes given, the lines' taxes and
// whether they were calculated and charged), kept to be given back.
struct EntryTaxes {
    QString taxGroup;
    QString taxGroupTaken;
    core::TaxAuthorityArray taxAuthorities;
    std::int16_t taxAuthorityCount = 0;
    std::array<QString, 5> customerTaxClasses;
    std::vector<std::array<Decimal, 5>> lineTaxes;
    std::vector<std::array<Decimal, 5>> lineCustomerTaxes;
    bool taxesCalculated = false;
    bool taxesCharged = false;
    QString taxFailure;

    static EntryTaxes of(const ReceiptEntry& entry);
    // Back into the entry (its lines as they were kept).
    void restore(ReceiptEntry& entry) const;
};

// The Calculate Tax option (a per-user setting; on unless "0" was saved).
bool calculateTaxOption();
void saveCalculateTaxOption(bool on);

}  // namespace vq::receipts

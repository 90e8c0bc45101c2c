/*
 * Keeps one registry value under HKEY_LOCAL_MACHINE for each save whose outcome could not be told,
 * filed under the company and the clerk and named by batch and entry. rememberSaveInDoubt writes
 * such a value. noteSaveInDoubt writes it and returns the sentence to add to the clerk's message,
 * and forgetSaveInDoubt deletes it. savesInDoubt reads every value back through fromText.
 * lookForSavesInDoubt, for the open session, asks receipts::frame::lookForSave about each one,
 * forgets those it settles and tells the clerk one box per save.
 */
#include "entrycontrol/SavesInDoubt.h"

#include "entrycontrol/EntryQuestions.h"

#include "core/Globals.h"
#include "core/settings/RegistryHelpers.h"
#include "core/utilities/TextUtilities.h"
#include "platform/registry/Registry.h"
#include "receipts/PostingFrame.h"

#include <QStringList>

namespace vq::entrycontrol {

namespace {

// The stored text is five fields joined by a tab, so a field that itself holds a tab splits into
// more than five parts, and fromText then drops the whole record.
const QChar kSeparator = u'\t';
// Stands for "no receipt number" in the stored text, so a receipt number that is exactly "-" reads
// back as none.
const QString kNoReceiptNumber = QStringLiteral("-");

// Company and clerk are trimmed and upper-cased, so " co1" and "CO1" share one key; company "co1"
// and clerk "jo" give the section for Saves In Doubt\CO1\JO.
QString keyOf(const QString& clerk, const QString& company)
{
    return core::settingsSection(QStringLiteral("Saves In Doubt\\%1\\%2").arg(company.trimmed().toUpper(), clerk.trimmed().toUpper()));
}

// One value per batch and entry: noting the same entry again overwrites the earlier note rather
// than adding a second; batch " 12" and entry "3" give "Batch 12 entry 3".
QString valueName(const receipts::PerhapsSaved& written)
{
    return QStringLiteral("Batch %1 entry %2").arg(written.batchNumber.trimmed(), written.entryNumber.trimmed());
}

// The field order (batch, entry, receipt number or "-", customer, amount) is the order fromText
// reads back; the fields are stored untrimmed.
QString text(const receipts::PerhapsSaved& written)
{
    return QStringList{written.batchNumber, written.entryNumber, written.receiptNumber.value_or(kNoReceiptNumber),
                       written.customer, written.amount.toString()}
        .join(kSeparator);
}

// Gives nothing when the text does not split into exactly five parts or the fifth is not a
// Decimal, so savesInDoubt skips that value.
std::optional<receipts::PerhapsSaved> fromText(const QString& text)
{
    const QStringList parts = text.split(kSeparator);
    if (parts.size() != 5) return std::nullopt;
    const std::optional<Decimal> amount = Decimal::parse(parts[4]);
    if (!amount) return std::nullopt;
    receipts::PerhapsSaved written{parts[0], parts[1], std::nullopt, parts[3], *amount};
    if (parts[2] != kNoReceiptNumber) written.receiptNumber = parts[2];
    return written;
}

// "receipt R of customer C for A (entry E of batch B)" in the clerk's words.
QString described(const receipts::PerhapsSaved& written)
{
    // With receipt number "R7" this reads "receipt R7 of customer ..."; without one it reads "the
    // receipt of customer ...". The amount is shown to two decimals.
    return QStringLiteral("%1of customer %2 for %3 (entry %4 of batch %5)")
        .arg(written.receiptNumber ? QStringLiteral("receipt %1 ").arg(written.receiptNumber->trimmed()) : QStringLiteral("the receipt "),
             written.customer.trimmed(), core::Format_Decimals(written.amount, 2), written.entryNumber.trimmed(),
             written.batchNumber.trimmed());
}

}  // namespace

// False when the key cannot be created or the value cannot be set.
bool rememberSaveInDoubt(const QString& clerk, const QString& company, const receipts::PerhapsSaved& written)
{
    std::optional<reg::RegistryKey> key = reg::createKey(reg::HKEY_LOCAL_MACHINE, keyOf(clerk, company));
    return key && key->setValue(valueName(written), reg::RegValue::string(text(written)));
}

QString noteSaveInDoubt(const QString& clerk, const QString& company, const receipts::PerhapsSaved& written)
{
    // On success the text starts with a space so it follows the caller's sentence; otherwise it
    // starts a new line and adds the store's failure reason only when there is one.
    if (rememberSaveInDoubt(clerk, company, written))
        return QStringLiteral(" Should you sign off meanwhile, the next sign-on looks for it and tells you.");
    const QString why = reg::storeFailureText(QStringLiteral("written"));
    return QStringLiteral("\r\nIt could not be noted for your next sign-on to look for it.%1 Should "
                          "you sign off before a Save has told what became of it, look for the entry in the batch "
                          "before you key it again.")
        .arg(why.isEmpty() ? QString() : QStringLiteral(" ") + why);
}

void forgetSaveInDoubt(const QString& clerk, const QString& company, const receipts::PerhapsSaved& written)
{
    // A missing key means nothing is noted, so there is nothing to delete; the result of
    // deleteValue is not checked.
    if (std::optional<reg::RegistryKey> key = reg::openKey(reg::HKEY_LOCAL_MACHINE, keyOf(clerk, company), reg::Access::ReadWrite))
        key->deleteValue(valueName(written));
}

std::vector<receipts::PerhapsSaved> savesInDoubt(const QString& clerk, const QString& company)
{
    std::vector<receipts::PerhapsSaved> saves;
    // With no key for this clerk and company, the list is empty.
    const std::optional<reg::RegistryKey> key = reg::openKey(reg::HKEY_LOCAL_MACHINE, keyOf(clerk, company));
    if (!key) return saves;
    for (const QString& name : key->valueNames())
        if (const std::optional<reg::RegValue> value = key->queryValue(name))
            if (std::optional<receipts::PerhapsSaved> written = fromText(value->text())) saves.push_back(*written);
    return saves;
}

void lookForSavesInDoubt(EntryQuestions& questions)
{
    // Without an open session there is no clerk or company to look under, so nothing is looked
    // for.
    if (!core::vqSession || !core::vqSession->isOpen()) return;
    const QString clerk = core::vqSession->userId();
    const QString company = core::vqSession->companyId();
    for (const receipts::PerhapsSaved& written : savesInDoubt(clerk, company)) {
        // Nothing means the database cannot tell; the note stays and the same save is looked for
        // at the next call.
        const std::optional<bool> there = receipts::frame::lookForSave(written);
        if (!there) {
            questions.tell(QStringLiteral("Receipt May Have Been Saved"),
                           QStringLiteral("An earlier Save of %1 could not tell whether it was kept, and the company's "
                                          "database cannot tell it now either. Do not key it again yet: it is looked "
                                          "for again when you next sign on.")
                               .arg(described(written)));
            continue;
        }
        // A settled save is forgotten before its box is shown, whether it was found or not.
        forgetSaveInDoubt(clerk, company, written);
        if (*there)
            questions.tell(QStringLiteral("Receipt Saved"),
                           QStringLiteral("An earlier Save of %1 could not tell whether it was kept. It was: the entry "
                                          "is in the company. Do not key it again.")
                               .arg(described(written)));
        else
            questions.tell(QStringLiteral("Receipt Not Saved"),
                           QStringLiteral("An earlier Save of %1 could not tell whether it was kept. It was not: the "
                                          "entry is not in the company. Key it again.")
                               .arg(described(written)));
    }
}

}  // namespace vq::entrycontrol

// Get_Invoices: the customer's open documents, as the apply-document process lists them, for
// the older entry window's Receipt grid.

#include "receipts/General.h"
#include "receipts/ReceiptViews.h"

#include "core/Globals.h"
#include "core/lookups/ErpAccess.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

// Grid columns 3 to 19 (elements 4 to 20) after the Apply, Document Type and Document Number
// columns: the view and field of each.
struct Source {
    bool fromDetails;  // the composed entry details, else the apply-document process
    const char* field;
};
constexpr Source kFigures[] = {
    {false, "PENDNGBAL"}, {true, "AMTPAYM"},   {false, "AMTDISC"},   {false, "DISCAMT"},  {false, "ADJAMT"},
    {false, "AMTNET"},    {false, "AMTDUE"},   {false, "ORGDOCAMT"}, {false, "PNDPAYTOT"}, {false, "PNDDSCTOT"},
    {false, "PNDADJTOT"}, {false, "CUSTPO"},   {false, "ORDRNBR"},   {false, "DATEINVC"}, {false, "DATEDUE"},
    {false, "DATEDISC"},  {true, "CNTPAYM"},
};

}  // namespace

QString documentTypeText(std::int64_t type)
{
    switch (type) {
    case 1: return QStringLiteral("Invoice");
    case 2: return QStringLiteral("Debit Note");
    case 3: return QStringLiteral("Credit Note");
    case 4: return QStringLiteral("Interest");
    case 5: return QStringLiteral("Unapplied Cash");
    case 10: return QStringLiteral("Prepayment");
    case 11: return QStringLiteral("Receipt");
    default: return {};
    }
}

bool Get_Invoices(const ReceiptEntry& entry, const GridRowSink& sink)
{
    bool started = false;
    core::erp::reportingFailure("Get_Invoices", [&] {
        const bool window54 = core::isAR54Version(core::g_strARVersion);
        ReceiptViews v = ReceiptViews::open(window54 ? ViewSet::Full : ViewSet::Short, true);
        started = true;
        sink.start();

        v.batches->browse(QStringLiteral("CODEPYMTYP = \"CA\" AND (BATCHSTAT < 3 OR BATCHSTAT >= 6)"), true);
        if (!v.batches->fetch()) return;

        xapi::View& process = *v.apply;
        process.putWithoutVerification(QStringLiteral("IDCUST"), entry.customer.strCustID);
        process.put(QStringLiteral("PAYMTYPE"), QStringLiteral("CA"));
        process.put(QStringLiteral("CNTBTCH"), entry.batchNumber);
        process.put(QStringLiteral("CNTITEM"), QStringLiteral("0"));
        process.put(QStringLiteral("IDCUST"), entry.customer.strCustID);
        process.put(QStringLiteral("AMTRMIT"), entry.receiptAmount);
        // The discounts offered are those still open on the receipt's date.
        if (vb::IsDate(vb::Trim(entry.entryDate))) process.put(QStringLiteral("DATERMIT"), vb::CDate(vb::Trim(entry.entryDate)));
        process.putWithoutVerification(QStringLiteral("PROTYPE"), QStringLiteral("1"));
        process.process();
        process.setOrder(0);
        process.putWithoutVerification(QStringLiteral("CNTKEY"), QStringLiteral("-1"));

        // The fields a row shows, looked up by name once, at the first document.
        struct RowFields {
            xapi::Field* apply;
            xapi::Field* type;
            xapi::Field* document;
            xapi::Field* figures[std::size(kFigures)];
        };
        std::optional<RowFields> fields;
        const auto lookUp = [&] {
            RowFields f{&process.field(QStringLiteral("APPLY")), &process.field(QStringLiteral("TRXTYPE")),
                        &process.field(QStringLiteral("IDINVC")), {}};
            for (std::size_t i = 0; i < std::size(kFigures); ++i)
                f.figures[i] = &(kFigures[i].fromDetails ? *v.details : process).field(QLatin1String(kFigures[i].field));
            return f;
        };

        // One row of values for the whole listing, handed on once it is whole. The Apply
        // element a document does not set keeps what the document before it left there.
        xapi::Field& key = process.field(QStringLiteral("CNTKEY"));
        RowValues values(21);
        const QString pending = QStringLiteral("Pend"), yes = QStringLiteral("Yes"), no = QStringLiteral("No");
        const auto read = [&sink](const xapi::Field& field) {
            return sink.textsTrimmed ? field.unpaddedValue() : field.value();
        };
        for (int k = 1; process.read(); ++k) {
            if (!fields) fields = lookUp();
            const QString apply = fields->apply->unpaddedValue().toString();
            if (apply == QLatin1String("X")) {
                values[1] = pending;
                v.entries->cancel();
            } else if (apply == QLatin1String("Y")) {
                values[1] = yes;
            } else if (apply == QLatin1String("N")) {
                values[1] = no;
                v.entries->cancel();
            }
            values[2] = documentTypeText(fields->type->value().toInt());
            values[3] = read(*fields->document);
            for (std::size_t i = 0; i < std::size(kFigures); ++i) values[4 + i] = read(*fields->figures[i]);
            sink.row(k, values);
            key.putWithoutVerification(qint64(-(k + 1)));
        }
    });
    return started;
}

}  // namespace vq::receipts

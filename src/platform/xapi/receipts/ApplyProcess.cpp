// The apply-document process (AR0061). Process lists the open documents of the customer put
// (one row per scheduled payment) under the keys -1, -2, ... in the order chosen (ORDERBY, from
// the starting value of that order) and of the type chosen (SHOWTYPE), with what other unposted
// entries apply to them. The documents are read from the company in pages as the keys are read,
// so that the first rows of a long list come at once; a Browse reads them all. Read of a key
// positions the composed entry detail (AR0044) on that document. APPLY "Y" with Update applies
// the document to the receipt in the composed entry header (PAYMAMT when put, else the default
// amount; with PAYMAMT, the discount put into DISCAMT up to the one available); APPLY "N" takes
// the application back.
// Applications are held with the composed entry header and written with it: a new entry's with
// its Insert, a stored entry's with its Update (the header's Cancel, RecordClear or Browse, or its
// move to another record, drops them). What the process shows counts them as written.

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Convert.h"
#include "platform/xapi/engine/Storage.h"
#include "platform/xapi/engine/ViewImpl.h"
#include "platform/xapi/receipts/Applications.h"
#include "platform/xapi/receipts/ApplyProcessFields.h"
#include "platform/xapi/receipts/ReceiptRules.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <stdexcept>
#include <string>

namespace vq::xapi::receipts {

using engine::ViewDef;
using engine::ViewImpl;
using namespace applyprocess;

namespace {

// An amount as the process's fields hold it (the documents' amounts have that scale already).
Value amount(const Decimal& d)
{
    static const Decimal zero = Decimal::fromUnits(0, 3);
    if (d.scale() == 3) return Value(d);
    return Value(d.isZero() ? zero : d.rescaled(3, Rounding::HalfAwayFromZero));
}

class ApplyProcessRules final : public engine::ViewRules {
public:
    void process(ViewImpl& view) override
    {
        const Fields& f = fields(view);
        const Record& r = view.record();
        customer_ = r[size_t(f.idcust)].toString();
        if (customer_.isEmpty()) view.refuse(QStringLiteral("The apply-document process needs a customer number."));
        context_ = {r[size_t(f.paymtype)].toString(), r[size_t(f.cntbtch)].toInt(), r[size_t(f.cntitem)].toInt()};
        receiptAmount_ = r[size_t(f.amtrmit)].toDecimal();
        sql::Database& db = view.session().database();
        receiptDate_ = receiptDate(view, r[size_t(f.datermit)].toDate());

        // The entry whose applications count as this receipt's: the composed header's stored
        // entry, else the entry put (a receipt already saved).
        thisEntry_.reset();
        if (ViewImpl* composed = view.composedView(QStringLiteral("AR0042")); composed && composed->isStored())
            thisEntry_ = keyOf(*composed);
        else if (context_.entry != 0 && storedEntry(db, context_))
            thisEntry_ = context_;
        keepSaved(thisEntry_ ? entryApplications(db, *thisEntry_) : std::map<DocumentKey, Record>{});
        ViewImpl* header = view.composedView(QStringLiteral("AR0042"));
        heldChange_ = header && header->isStored() ? heldChange(*header) : Decimal();
        rows_.clear();  // first: its rows point into pending_
        pending_ = pendingApplications(db, customer_, thisEntry_);
        // The advance credits a new receipt claims (held with it) are taken as the stored claims
        // are: not there to be applied.
        if (header && header->holdsRecord() && !header->isStored())
            for (const engine::PendingRecord& held : header->pending())
                if (held.def->id() == QLatin1String("AR0170") && held.kind != engine::WriteKind::Delete)
                    addClaim(db, customer_, fieldOf(*held.def, held.record, "DOCNUM").toString(),
                             fieldOf(*held.def, held.record, "AMTACCTC").toDecimal(), pending_);

        lastListed_.reset();
        allListed_ = false;
        start_ = r;
        const auto shown = r[size_t(f.showtype)].toInt();
        wantedType_ = shown >= 2 && shown <= 4 ? int(shown) - 1 : 0;
        order_ = r[size_t(f.orderby)].toInt();
        from_ = listedFrom(order_, r, f);
        loaded_ = 0;
    }

    bool read(ViewImpl& view) override
    {
        const auto key = view.value(fields(view).cntkey).toInt();
        if (key < 0 && -key <= std::int64_t(std::numeric_limits<int>::max())) listThrough(view, int(-key));
        if (key >= 0 || -key > std::int64_t(rows_.size())) {
            loaded_ = 0;
            return false;
        }
        load(view, int(-key));
        return true;
    }

    void browse(ViewImpl& view, const QString& filter, bool ascending) override
    {
        followHeld(view.composedView(QStringLiteral("AR0042")));
        listThrough(view, std::numeric_limits<int>::max());
        std::vector<Record> records;
        records.reserve(rows_.size());
        ViewImpl* header = view.composedView(QStringLiteral("AR0042"));
        for (int k = 1; k <= int(rows_.size()); ++k) {
            records.push_back(view.record());
            fillRow(records.back(), fields(view), k, header);
        }
        view.browseRecords(std::move(records), filter, ascending);
    }

    bool fetch(ViewImpl& view) override
    {
        if (!view.defaultFetch()) return false;
        load(view, int(-view.value(fields(view).cntkey).toInt()));
        return true;
    }

    bool exists(ViewImpl& view) override { return loadedRow(view) != nullptr; }

    void init(ViewImpl& view) override
    {
        loaded_ = 0;
        view.defaultInit();
    }
    void recordClear(ViewImpl& view) override
    {
        loaded_ = 0;
        view.defaultClear();
    }

    void verifyPut(ViewImpl& view, int field, const Value& value) override
    {
        if (field != fields(view).apply) return;
        const QString a = value.toString().trimmed().toUpper();
        if (a != QLatin1String("Y") && a != QLatin1String("N"))
            view.refuse(QStringLiteral("Apply must be Y or N, not \"%1\".").arg(value.toString()));
        if (!loadedRow(view)) view.refuse(QStringLiteral("No document has been read to apply."));
    }

    void update(ViewImpl& view) override
    {
        const Row* row = loadedRow(view);
        if (!row) view.refuse(QStringLiteral("No document has been read to apply."));
        const Fields& f = fields(view);
        const QString apply = view.value(f.apply).toString().trimmed().toUpper();
        if (apply != QLatin1String("Y") && apply != QLatin1String("N"))
            view.refuse(QStringLiteral("Apply must be Y or N, not \"%1\".").arg(apply));
        ViewImpl* header = view.composedView(QStringLiteral("AR0042"));
        if (!header || !header->holdsRecord()) view.refuse(QStringLiteral("There is no receipt entry to apply documents to."));
        const auto& hd = header->def();
        if (fieldOf(hd, header->record(), "RMITTYPE").toInt() != Receipt)
            view.refuse(QStringLiteral("Only receipts are applied to documents."));
        const QString headerCustomer = fieldOf(hd, header->record(), "IDCUST").toString();
        if (!headerCustomer.isEmpty() && headerCustomer != customer_)
            view.refuse(QStringLiteral("Document %1 is not a document of customer %2.").arg(row->doc.number, headerCustomer));
        const int k = loaded_;
        followHeld(header);
        if (apply == QLatin1String("N")) {
            withdraw(*header, *row);
        } else {
            Record line = applicationLine(view, *header, *row);
            place(*header, std::move(line));
        }
        load(view, k);
    }

    void cancel(ViewImpl& view) override { view.defaultCancel(); }

private:
    // A listed document with what other entries apply to it (held by pending_), and what that
    // leaves: its pending balance and the discount still available (none on a credit balance,
    // none for a receipt dated after the document's discount date, less what others took).
    struct Row {
        Row(OpenDocument d, const PendingAmounts* others, const QDate& receiptDate)
            : doc(std::move(d)), pending(others), balance(doc.balance)
        {
            if (others) {
                appliedElsewhere = !others->total().isZero();
                balance -= others->total();
            }
            if (doc.balance.sign() <= 0) return;
            offered = others ? doc.discount - others->discount : doc.discount;
            if (offered.isNegative()) offered = Decimal();
            if (discountOffered(doc, receiptDate)) discount = offered;
        }
        const PendingAmounts& pendingAmounts() const
        {
            static const PendingAmounts none;
            return pending ? *pending : none;
        }
        OpenDocument doc;
        const PendingAmounts* pending;  // none when no other entry applies to it
        bool appliedElsewhere = false;
        Decimal balance;
        Decimal offered;   // up to the document's discount date, whatever the receipt's date
        Decimal discount;  // for the receipt's date
    };

    // The date of the receipt the documents are applied to: the composed entry's, else the date
    // put, else the stored entry's that the process was given, else the session's.
    QDate receiptDate(ViewImpl& view, const QDate& put) const
    {
        if (ViewImpl* header = view.composedView(QStringLiteral("AR0042")); header && header->holdsRecord()) {
            const QDate date = fieldOf(header->def(), header->record(), "DATERMIT").toDate();
            if (date.isValid()) return date;
        }
        if (put.isValid()) return put;
        if (context_.entry != 0)
            if (const auto stored = storedEntry(view.session().database(), context_)) {
                const QDate date = fieldOf(*view.session().catalog().find(QStringLiteral("AR0042")), *stored, "DATERMIT").toDate();
                if (date.isValid()) return date;
            }
        return view.session().date;
    }

    static const Fields& fields(const ViewImpl& view)
    {
        static const Fields f(view.def());
        return f;
    }

    static bool fromStart(std::int64_t order, const Record& r, const Fields& f, const OpenDocument& d)
    {
        switch (order) {
        case 2: return d.po >= r[size_t(f.custpo)].toString();
        case 3: return !r[size_t(f.stdocdte)].toDate().isValid() || d.due >= r[size_t(f.stdocdte)].toDate();
        case 4: return d.order >= r[size_t(f.ordrnbr)].toString();
        case 5: return !r[size_t(f.stdocdte)].toDate().isValid() || d.date >= r[size_t(f.stdocdte)].toDate();
        case 6: return r[size_t(f.stdocamt)].toDecimal().isZero() || d.balance >= r[size_t(f.stdocamt)].toDecimal();
        default: return d.number >= r[size_t(f.stdocstr)].toString();
        }
    }

    // Where the documents are read from: the starting value of the order's first column as
    // stored, Empty when every document is listed (fromStart still decides which are).
    static Value listedFrom(std::int64_t order, const Record& r, const Fields& f)
    {
        const auto storedDate = [](const QDate& d) { return Value(qint64(d.year()) * 10000 + d.month() * 100 + d.day()); };
        const auto text = [](const Value& v) { return v.toString().isEmpty() ? Value() : Value(v.toString()); };
        switch (order) {
        case 2: return text(r[size_t(f.custpo)]);
        case 3:
        case 5: return r[size_t(f.stdocdte)].toDate().isValid() ? storedDate(r[size_t(f.stdocdte)].toDate()) : Value();
        case 4: return text(r[size_t(f.ordrnbr)]);
        case 6: {
            const Decimal start = r[size_t(f.stdocamt)].toDecimal();
            return start.isZero() ? Value() : Value(qint64(start.rescaled(3, Rounding::HalfAwayFromZero).units()));
        }
        default: return text(r[size_t(f.stdocstr)]);
        }
    }

    static DocumentOrder documentOrder(std::int64_t order)
    {
        switch (order) {
        case 2: return DocumentOrder::PurchaseOrder;
        case 3: return DocumentOrder::DueDate;
        case 4: return DocumentOrder::SalesOrder;
        case 5: return DocumentOrder::DocumentDate;
        case 6: return DocumentOrder::Balance;
        default: return DocumentOrder::Number;
        }
    }

    // Lists documents until `count` rows are listed or the customer has no more: a page at a
    // time from the last document read, each page twice the size of the list so far (so that a
    // long list costs no more than reading it once).
    void listThrough(ViewImpl& view, int count)
    {
        const Fields& f = fields(view);
        sql::Database& db = view.session().database();
        while (!allListed_ && int(rows_.size()) < count) {
            const int limit = int(std::clamp<std::size_t>(rows_.size(), kFirstPage, kLargestPage));
            std::vector<OpenDocument> page =
                openDocumentsPage(db, customer_, documentOrder(order_), from_, lastListed_ ? &*lastListed_ : nullptr, limit);
            allListed_ = int(page.size()) < limit;
            if (!page.empty()) lastListed_ = page.back();
            for (OpenDocument& d : page) {
                if (wantedType_ && d.type != wantedType_) continue;
                if (!fromStart(order_, start_, f, d)) continue;
                const auto p = pending_.empty() ? pending_.end() : pending_.find({d.number, d.payment});
                rows_.emplace_back(std::move(d), p == pending_.end() ? nullptr : &p->second, receiptDate_);
            }
        }
    }

    const Row* loadedRow(const ViewImpl& view) const
    {
        if (loaded_ <= 0 || loaded_ > int(rows_.size())) return nullptr;
        if (view.value(fields(view).cntkey).toInt() != -loaded_) return nullptr;
        return &rows_[size_t(loaded_ - 1)];
    }

    // This receipt's application of a document: held with the header (none when a stored one is
    // held to be deleted), else stored.
    std::optional<Record> applied(const ViewImpl& view, const OpenDocument& d) const
    {
        return applied(view.composedView(QStringLiteral("AR0042")), {d.number, d.payment});
    }
    std::optional<Record> applied(ViewImpl* header, const DocumentKey& doc) const
    {
        if (header && header->holdsRecord()) {
            if (const auto at = heldAt(*header, doc)) {
                const engine::PendingRecord& held = header->pending()[*at];
                if (held.kind == engine::WriteKind::Delete) return std::nullopt;
                return held.record;
            }
            if (!header->isStored()) return std::nullopt;
        }
        auto s = saved_.find(doc);
        if (s == saved_.end()) return std::nullopt;
        return s->second;
    }

    // Writes the fields of row k over the process's record `r` (the other fields keep what was
    // put), as the row stands with this receipt's applications (held by `header` or stored).
    void fillRow(Record& r, const Fields& f, int k, ViewImpl* header) const
    {
        const Row& row = rows_[size_t(k - 1)];
        const OpenDocument& d = row.doc;
        const auto mine = applied(header, {d.number, d.payment});
        Decimal paid, taken, net = row.balance;
        if (mine) {
            const DetailFields& df = detailFields();
            paid = (*mine)[size_t(df.amtpaym)].toDecimal();
            taken = (*mine)[size_t(df.amterndisc)].toDecimal();
            net = row.balance - paid - taken;
        }
        static const QString yes = QStringLiteral("Y"), no = QStringLiteral("N"), others = QStringLiteral("X");
        const auto set = [&](int i, Value v) { r[size_t(i)] = std::move(v); };
        set(f.cntkey, Value(qint64(-k)));
        set(f.apply, Value(mine ? yes : (row.appliedElsewhere ? others : no)));
        set(f.trxtype, Value(qint64(d.type)));
        set(f.idinvc, Value(d.number));
        set(f.cntpaym, Value(qint64(d.payment)));
        set(f.custpo, Value(d.po));
        set(f.ordrnbr, Value(d.order));
        set(f.dateinvc, Value(d.date));
        set(f.datedue, Value(d.due));
        set(f.datedisc, Value(d.discountDate));
        set(f.orgdocamt, amount(d.original));
        set(f.amtdue, amount(d.balance));
        const PendingAmounts& elsewhere = row.pendingAmounts();
        set(f.pndpaytot, amount(elsewhere.payment));
        set(f.pnddsctot, amount(elsewhere.discount));
        set(f.pndadjtot, amount(elsewhere.adjustment));
        set(f.pendngbal, amount(row.balance));
        set(f.amtdisc, amount(row.discount));
        set(f.obsdisc, amount(row.offered));
        set(f.amtrmit, amount(paid));
        set(f.discamt, amount(taken));
        set(f.adjamt, amount(Decimal()));
        set(f.amtnet, amount(net));
        set(f.paymamt, amount(paid));
    }

    void load(ViewImpl& view, int k)
    {
        ViewImpl* header = view.composedView(QStringLiteral("AR0042"));
        followHeld(header);
        fillRow(view.rewriteCurrent(ViewImpl::State::Stored), fields(view), k, header);
        loaded_ = k;
        positionDetail(view, header, rows_[size_t(k - 1)].doc);
    }

    // The composed entry detail shows this receipt's line for the document: the stored line
    // when the entry has one (so that its Read finds it; as held to be updated, when it is),
    // else a new line not stored.
    void positionDetail(ViewImpl& view, ViewImpl* header, const OpenDocument& d) const
    {
        ViewImpl* detail = view.composedView(QStringLiteral("AR0044"));
        if (!detail) return;
        if (header && header->isStored() && thisEntry_) {
            if (auto s = saved_.find({d.number, d.payment}); s != saved_.end()) {
                auto mine = applied(header, {d.number, d.payment});
                if (mine) {
                    detail->setCurrent(std::move(*mine), ViewImpl::State::Stored);
                    return;
                }
            }
        }
        // Every listed row passes here: the line is written in place, from a blank line made
        // once, its fields set by position (the values are of the fields' types already). While
        // the detail holds the blank line written for the row before, untouched since, only the
        // fields set below differ.
        static const Record blank = engine::storage::defaultRecord(detailDef());
        const DetailFields& f = detailFields();
        const EntryKey key = header && header->holdsRecord() ? keyOf(*header) : context_;
        auto mine = applied(header, {d.number, d.payment});
        const bool blankHeld = blankLine_.view == detail && blankLine_.revision == detail->revision();
        Record& line = detail->rewriteCurrent(ViewImpl::State::Generated);
        if (mine) line = std::move(*mine);
        else if (!blankHeld) line = blank;
        blankLine_ = mine ? BlankLine{} : BlankLine{detail, detail->revision()};
        line[size_t(f.codepaym)] = Value(key.type);
        line[size_t(f.cntbtch)] = Value(qint64(key.batch));
        line[size_t(f.cntitem)] = Value(qint64(key.entry));
        line[size_t(f.cntline)] = Value(qint64(0));
        line[size_t(f.idcust)] = Value(customer_);
        line[size_t(f.idinvc)] = Value(d.number);
        // A payment number beyond the line's field is no line this process can make.
        auto payment = engine::convertToField(detail->def().field(f.cntpaym), Value(qint64(d.payment)));
        if (!payment) throw std::logic_error("AR0044.CNTPAYM: payment number " + std::to_string(d.payment) + " does not convert");
        line[size_t(f.cntpaym)] = std::move(*payment);
    }

    // The receipt's customer amount not yet applied to other documents than `row`'s.
    Decimal unapplied(ViewImpl& header, const Row& row) const
    {
        const auto& hd = header.def();
        const Record& h = header.record();
        Decimal total = fieldOf(hd, h, "AMTRMITTC").toDecimal();
        if (total.isZero()) {
            Decimal rate = fieldOf(hd, h, "RATEEXCHTC").toDecimal();
            if (rate.isZero()) rate = Decimal(1);
            const Decimal bank = fieldOf(hd, h, "AMTRMIT").toDecimal();
            total = bank.isZero() ? receiptAmount_ : cents(bank.divide(rate, 3, Rounding::HalfAwayFromZero));
        }
        const size_t paid = size_t(detailFields().amtpaym);
        const DocumentKey doc{row.doc.number, row.doc.payment};
        if (!header.isStored()) {
            // The held lines' running total, less the line of this document.
            const auto mine = heldAt(header, doc);
            total -= heldPaid_;
            if (mine) total += heldPaid(header.pending()[*mine]);
            return total;
        }
        const EntryKey entry = keyOf(header);
        if (thisEntry_ && sameEntry(*thisEntry_, entry)) {
            const auto mine = applied(&header, doc);
            return total - savedPaid_ - heldChange_ + (mine ? (*mine)[paid].toDecimal() : Decimal());
        }
        for (const auto& [key, line] : entryApplications(header.session().database(), entry))
            if (key != doc) total -= line[paid].toDecimal();
        return total;
    }

    // Where the new header holds its line for a document, found through an index of the held
    // lines by document (made again when the held lines are not those it was made for).
    std::optional<std::size_t> heldAt(ViewImpl& header, const DocumentKey& doc) const
    {
        const ViewDef& dd = detailDef();
        const auto& held = header.pending();
        const auto valid = [&](std::size_t i) {
            return i < held.size() && held[i].def == &dd && appliesTo(held[i].record, doc.first, doc.second);
        };
        if (heldOwner_ != &header || heldCount_ != held.size()) indexHeld(header);
        auto at = heldIndex_.find(doc);
        if (at != heldIndex_.end() && valid(at->second)) return at->second;
        if (at == heldIndex_.end()) return std::nullopt;
        indexHeld(header);
        at = heldIndex_.find(doc);
        if (at != heldIndex_.end() && valid(at->second)) return at->second;
        return std::nullopt;
    }

    void indexHeld(ViewImpl& header) const
    {
        const ViewDef& dd = detailDef();
        const DetailFields& f = detailFields();
        const auto& held = header.pending();
        heldIndex_.clear();
        heldPaid_ = Decimal();
        for (std::size_t i = 0; i < held.size(); ++i)
            if (held[i].def == &dd) {
                heldIndex_.emplace(DocumentKey{held[i].record[size_t(f.idinvc)].toString(),
                                               int(held[i].record[size_t(f.cntpaym)].toInt())},
                                   i);
                heldPaid_ += heldPaid(held[i]);
            }
        heldOwner_ = &header;
        heldCount_ = held.size();
    }

    // The line applying the loaded document: the amount put into PAYMAMT since the Read, else
    // the default amount; refused beyond the document's balance or the receipt's unapplied
    // amount.
    Record applicationLine(ViewImpl& view, ViewImpl& header, const Row& row) const
    {
        const Fields& f = fields(view);
        const Decimal balance = row.balance;
        const Decimal discount = row.discount;
        const Decimal left = unapplied(header, row);
        Application a;
        if (view.changed()[size_t(f.paymamt)]) {
            a.payment = view.value(f.paymamt).toDecimal();
            // A document whose available discount is all that is left of it is closed by that
            // discount alone.
            const bool closedByDiscount = a.payment.isZero() && balance.sign() > 0 && discount >= balance &&
                                          view.changed()[size_t(f.discamt)] && view.value(f.discamt).toDecimal() == balance;
            if (!closedByDiscount &&
                (a.payment.isZero() || a.payment.sign() != balance.sign() || a.payment.abs() > balance.abs())) {
                // A discount put with the payment is named with it: together they are what the
                // balance must hold.
                const Decimal discountPut =
                    view.changed()[size_t(f.discamt)] ? view.value(f.discamt).toDecimal() : Decimal();
                if (discountPut.isZero() || a.payment.isZero())
                    view.refuse(QStringLiteral("%1 cannot be applied to document %2, whose pending balance is %3.")
                                    .arg(a.payment.format(2), row.doc.number, balance.format(2)));
                view.refuse(QStringLiteral("%1 with a discount of %2 (%3 in all) cannot be applied to document %4, "
                                           "whose pending balance is %5.")
                                .arg(a.payment.format(2), discountPut.format(2), (a.payment + discountPut).format(2),
                                     row.doc.number, balance.format(2)));
            }
            if (a.payment.sign() > 0 && a.payment > left)
                view.refuse(QStringLiteral("%1 is more than the %2 left unapplied.").arg(a.payment.format(2), left.format(2)));
            if (!discount.isZero() && a.payment == balance - discount) a.discount = discount;
            if (view.changed()[size_t(f.discamt)]) a.discount = takenDiscount(view, row, a.payment);
        } else {
            auto d = defaultApplication(balance, discount, left);
            if (!d && balance.isZero())
                view.refuse(QStringLiteral("Document %1 has no balance left to apply.").arg(row.doc.number));
            if (!d) view.refuse(QStringLiteral("The receipt has no unapplied amount left for document %1.").arg(row.doc.number));
            a = *d;
        }
        const ViewDef& dd = detailDef();
        Record line = engine::storage::defaultRecord(dd);
        if (auto mine = applied(view, row.doc)) line = *mine;
        const EntryKey key = keyOf(header);
        setField(dd, line, "CODEPAYM", key.type);
        setField(dd, line, "CNTBTCH", qint64(key.batch));
        setField(dd, line, "CNTITEM", qint64(key.entry));
        setField(dd, line, "IDCUST", customer_);
        setField(dd, line, "IDINVC", row.doc.number);
        setField(dd, line, "CNTPAYM", qint64(row.doc.payment));
        setField(dd, line, "TRXTYPE", qint64(row.doc.type));
        setField(dd, line, "AMTPAYM", a.payment);
        setField(dd, line, "AMTERNDISC", a.discount);
        setField(dd, line, "OBSNETBAL", balance);
        setField(dd, line, "OBSPAYMAMT", row.doc.balance);
        setField(dd, line, "OBSDISCAMT", discount);
        return line;
    }

    // The discount put into DISCAMT with the payment: up to the discount still available (none
    // after the document's discount date), and with the payment no more than the document's
    // pending balance.
    Decimal takenDiscount(ViewImpl& view, const Row& row, const Decimal& payment) const
    {
        const Decimal taken = view.value(fields(view).discamt).toDecimal();
        const Decimal available = row.discount;
        if (taken.sign() > 0 && !discountOffered(row.doc, receiptDate_))
            view.refuse(QStringLiteral("Document %1 offers its discount up to %2; a receipt dated %3 takes none. Apply "
                                       "it without the discount.")
                            .arg(row.doc.number, row.doc.discountDate.toString(QStringLiteral("yyyy-MM-dd")),
                                 receiptDate_.toString(QStringLiteral("yyyy-MM-dd"))));
        if (taken.isNegative() || taken > available)
            view.refuse(QStringLiteral("A discount of %1 cannot be taken on document %2, whose available discount is %3.")
                            .arg(taken.format(2), row.doc.number, available.format(2)));
        if (!taken.isZero() && payment + taken > row.balance)
            view.refuse(QStringLiteral("%1 paid and %2 discount are more than the %3 pending on document %4.")
                            .arg(payment.format(2), taken.format(2), row.balance.format(2), row.doc.number));
        return taken;
    }

    static const engine::LinkDef* holdLink()
    {
        for (const engine::LinkDef& l : detailDef().links())
            if (l.holdUntilHeaderStored) return &l;
        return nullptr;
    }

    // Holds the line with the header: for a new header, or a document the stored entry has no
    // line for, to be inserted; else to update the stored line.
    void place(ViewImpl& header, Record line)
    {
        const ViewDef& dd = detailDef();
        const DocumentKey doc{fieldOf(dd, line, "IDINVC").toString(), int(fieldOf(dd, line, "CNTPAYM").toInt())};
        const Record* stored = nullptr;
        if (header.isStored()) {
            adoptEntry(header);
            heldChange_ += paidBy(line) - paidBy(applied(&header, doc));
            if (auto s = saved_.find(doc); s != saved_.end()) stored = &s->second;
        }
        const auto kind = stored ? engine::WriteKind::Update : engine::WriteKind::Insert;
        hold(header, doc, engine::PendingRecord{&dd, detailRules(), std::move(line), holdLink(), {}, kind, stored ? *stored : Record{}});
    }

    // Takes the application back: a held line is dropped, a stored one held to be deleted.
    void withdraw(ViewImpl& header, const Row& row)
    {
        const DocumentKey doc{row.doc.number, row.doc.payment};
        if (header.isStored()) {
            adoptEntry(header);
            heldChange_ -= paidBy(applied(&header, doc));
            if (auto s = saved_.find(doc); s != saved_.end()) {
                hold(header, doc, engine::PendingRecord{&detailDef(), detailRules(), s->second, holdLink(), {}, engine::WriteKind::Delete, {}});
                return;
            }
        }
        auto& held = header.pending();
        if (const auto at = heldAt(header, doc)) {
            held.erase(held.begin() + std::ptrdiff_t(*at));
            indexHeld(header);  // the lines after it moved up
        }
        heldSome_ = !held.empty();
    }

    // Puts the document's held line in place of the one held before, or adds it.
    void hold(ViewImpl& header, const DocumentKey& doc, engine::PendingRecord line)
    {
        auto& held = header.pending();
        const auto at = heldAt(header, doc);  // first: it may index the held lines afresh
        heldPaid_ += heldPaid(line);
        if (at) {
            heldPaid_ -= heldPaid(held[*at]);
            held[*at] = std::move(line);
        } else {
            held.push_back(std::move(line));
            heldIndex_.emplace(doc, held.size() - 1);
            heldCount_ = held.size();
        }
        heldSome_ = true;
    }

    static Decimal paidBy(const std::optional<Record>& line)
    {
        return line ? (*line)[size_t(detailFields().amtpaym)].toDecimal() : Decimal();
    }

    // What a held line pays (nothing for a stored line held to be deleted).
    static Decimal heldPaid(const engine::PendingRecord& line)
    {
        if (line.kind == engine::WriteKind::Delete) return Decimal();
        return line.record[size_t(detailFields().amtpaym)].toDecimal();
    }

    // What the lines held for the stored header change in the AMTPAYM of its stored lines.
    Decimal heldChange(ViewImpl& header) const
    {
        const ViewDef& dd = detailDef();
        Decimal change;
        for (const engine::PendingRecord& p : header.pending()) {
            if (p.def != &dd) continue;
            if (p.kind != engine::WriteKind::Delete) change += paidBy(p.record);
            if (p.kind == engine::WriteKind::Update) change -= paidBy(p.stored);
            if (p.kind == engine::WriteKind::Delete) change -= paidBy(p.record);
        }
        return change;
    }

    // The stored header no longer holds the lines this process held (its Insert or Update wrote
    // them, its Cancel dropped them, or it moved to this entry and dropped them): its entry's
    // stored applications are read again.
    void followHeld(ViewImpl* header)
    {
        if (!heldSome_ || !header || !header->isStored() || !header->pending().empty()) return;
        heldSome_ = false;
        heldChange_ = Decimal();
        thisEntry_ = keyOf(*header);
        keepSaved(entryApplications(header->session().database(), *thisEntry_));
    }

    // Applications held for a stored header are this entry's from then on.
    void adoptEntry(ViewImpl& header)
    {
        const EntryKey entry = keyOf(header);
        if (thisEntry_ && sameEntry(*thisEntry_, entry)) return;
        thisEntry_ = entry;
        keepSaved(entryApplications(header.session().database(), entry));
        heldChange_ = heldChange(header);
    }

    // This entry's stored applications, and what they pay in all.
    void keepSaved(std::map<DocumentKey, Record> lines)
    {
        saved_ = std::move(lines);
        savedPaid_ = Decimal();
        for (const auto& [doc, line] : saved_) savedPaid_ += line[size_t(detailFields().amtpaym)].toDecimal();
    }

    static bool sameEntry(const EntryKey& a, const EntryKey& b)
    {
        return a.type == b.type && a.batch == b.batch && a.entry == b.entry;
    }

    static constexpr std::size_t kFirstPage = 64;
    static constexpr std::size_t kLargestPage = 4096;

    // Listed so far; in blocks, so that a long list grows without moving what it holds.
    std::deque<Row> rows_;
    std::optional<OpenDocument> lastListed_;  // the last document read, listed or not
    bool allListed_ = false;
    Record start_;  // the process record: type, order and starting value
    int wantedType_ = 0;
    std::int64_t order_ = 1;
    Value from_;  // where the documents are read from (listedFrom)
    std::map<DocumentKey, PendingAmounts> pending_;
    // The new header's held lines by document.
    mutable std::map<DocumentKey, std::size_t> heldIndex_;
    mutable const ViewImpl* heldOwner_ = nullptr;
    mutable std::size_t heldCount_ = 0;
    mutable Decimal heldPaid_;  // the AMTPAYM of the header's held lines added up, kept with heldIndex_
    QString customer_;
    EntryKey context_;
    Decimal receiptAmount_;
    QDate receiptDate_;
    std::optional<EntryKey> thisEntry_;
    std::map<DocumentKey, Record> saved_;
    Decimal savedPaid_;  // the AMTPAYM of saved_ added up
    Decimal heldChange_;  // what the lines held for the stored header change in savedPaid_
    bool heldSome_ = false;  // this process held lines that the header may still hold
    // The detail and its revision when positionDetail last wrote it from the blank line.
    struct BlankLine {
        const ViewImpl* view = nullptr;
        std::uint64_t revision = 0;
    };
    mutable BlankLine blankLine_;
    int loaded_ = 0;
};

}  // namespace

std::shared_ptr<engine::ViewRules> applyProcessRules() { return std::make_shared<ApplyProcessRules>(); }

}  // namespace vq::xapi::receipts

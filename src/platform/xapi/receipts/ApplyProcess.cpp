// The apply-document process (AR0061). Process lists the open documents of the customer put
// (one row per scheduled payment) under the keys -1, -2, ... in the order chosen (ORDERBY, from
// the starting value of that order) and of the type chosen (SHOWTYPE), with what other unposted
// entries apply to them. Read of a key positions the composed entry detail (AR0044) on that
// document. APPLY "Y" with Update applies the document to the receipt in the composed entry
// header (PAYMAMT when put, else the default amount; with PAYMAMT, the discount put into DISCAMT
// up to the one available); APPLY "N" takes the application back.
// Applications to a new entry are held with it until its Insert; to a stored entry they are
// written at once.

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Storage.h"
#include "platform/xapi/engine/ViewImpl.h"
#include "platform/xapi/receipts/Applications.h"
#include "platform/xapi/receipts/ReceiptRules.h"

#include <algorithm>

namespace vq::xapi::receipts {

using engine::ViewDef;
using engine::ViewImpl;

namespace {

// Field positions of the process view, looked up once.
struct Fields {
    explicit Fields(const ViewDef& d)
    {
        auto at = [&](const char* name) { return d.indexOf(QLatin1String(name)); };
        cntbtch = at("CNTBTCH"), cntitem = at("CNTITEM"), paymtype = at("PAYMTYPE"), idcust = at("IDCUST");
        showtype = at("SHOWTYPE"), orderby = at("ORDERBY"), stdocstr = at("STDOCSTR"), stdocdte = at("STDOCDTE");
        stdocamt = at("STDOCAMT"), cntkey = at("CNTKEY"), apply = at("APPLY"), trxtype = at("TRXTYPE");
        idinvc = at("IDINVC"), cntpaym = at("CNTPAYM"), custpo = at("CUSTPO"), ordrnbr = at("ORDRNBR");
        dateinvc = at("DATEINVC"), datedue = at("DATEDUE"), datedisc = at("DATEDISC"), orgdocamt = at("ORGDOCAMT");
        amtdue = at("AMTDUE"), pndpaytot = at("PNDPAYTOT"), pnddsctot = at("PNDDSCTOT"), pndadjtot = at("PNDADJTOT");
        pendngbal = at("PENDNGBAL"), amtdisc = at("AMTDISC"), obsdisc = at("OBSDISC"), amtrmit = at("AMTRMIT");
        discamt = at("DISCAMT"), adjamt = at("ADJAMT"), amtnet = at("AMTNET"), paymamt = at("PAYMAMT");
    }
    int cntbtch, cntitem, paymtype, idcust, showtype, orderby, stdocstr, stdocdte, stdocamt, cntkey, apply, trxtype;
    int idinvc, cntpaym, custpo, ordrnbr, dateinvc, datedue, datedisc, orgdocamt, amtdue, pndpaytot, pnddsctot;
    int pndadjtot, pendngbal, amtdisc, obsdisc, amtrmit, discamt, adjamt, amtnet, paymamt;
};

Value amount(const Decimal& d) { return Value(d.rescaled(3, Rounding::HalfAwayFromZero)); }

const ViewDef& detailDef() { return *engine::Catalog::instance().find("AR0044"); }

// Field positions of the entry detail view, looked up once.
struct DetailFields {
    DetailFields()
    {
        const ViewDef& d = detailDef();
        idinvc = d.indexOf("IDINVC");
        cntpaym = d.indexOf("CNTPAYM");
        amtpaym = d.indexOf("AMTPAYM");
    }
    int idinvc, cntpaym, amtpaym;
};

const DetailFields& detailFields()
{
    static const DetailFields f;
    return f;
}

// Whether a line (AR0044 record) applies this document.
bool appliesTo(const Record& line, const QString& number, int payment)
{
    const DetailFields& f = detailFields();
    return line[size_t(f.cntpaym)].toInt() == payment && line[size_t(f.idinvc)].toString() == number;
}

EntryKey keyOf(const ViewImpl& header)
{
    const auto& d = header.def();
    const Record& r = header.record();
    return {fieldOf(d, r, "CODEPYMTYP").toString(), fieldOf(d, r, "CNTBTCH").toInt(), fieldOf(d, r, "CNTITEM").toInt()};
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

        // The entry whose applications count as this receipt's: the composed header's stored
        // entry, else the entry put (a receipt already saved).
        thisEntry_.reset();
        if (ViewImpl* header = view.composedView(QStringLiteral("AR0042")); header && header->isStored())
            thisEntry_ = keyOf(*header);
        else if (context_.entry != 0 && storedEntry(db, context_))
            thisEntry_ = context_;
        saved_ = thisEntry_ ? entryApplications(db, *thisEntry_) : std::map<DocumentKey, Record>{};
        auto pending = pendingApplications(db, customer_, thisEntry_);

        rows_.clear();
        const auto shown = r[size_t(f.showtype)].toInt();
        const int wantedType = shown >= 2 && shown <= 4 ? int(shown) - 1 : 0;
        const auto order = r[size_t(f.orderby)].toInt();
        for (OpenDocument& d : openDocuments(db, customer_)) {
            if (wantedType && d.type != wantedType) continue;
            if (!fromStart(order, r, f, d)) continue;
            auto p = pending.find({d.number, d.payment});
            rows_.push_back({std::move(d), p == pending.end() ? PendingAmounts{} : p->second});
        }
        sortRows(order);
        loaded_ = 0;
    }

    bool read(ViewImpl& view) override
    {
        const auto key = view.value(fields(view).cntkey).toInt();
        if (key >= 0 || -key > std::int64_t(rows_.size())) {
            loaded_ = 0;
            return false;
        }
        load(view, int(-key));
        return true;
    }

    void browse(ViewImpl& view, const QString& filter, bool ascending) override
    {
        std::vector<Record> records;
        records.reserve(rows_.size());
        for (int k = 1; k <= int(rows_.size()); ++k) records.push_back(rowRecord(view, k));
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
        if (apply == QLatin1String("N")) {
            withdraw(view, *header, *row);
        } else {
            Record line = applicationLine(view, *header, *row);
            place(view, *header, std::move(line));
        }
        load(view, k);
    }

    void cancel(ViewImpl& view) override { view.defaultCancel(); }

private:
    struct Row {
        OpenDocument doc;
        PendingAmounts pending;
        Decimal balance() const { return doc.balance - pending.total(); }
        // The discount still available: none on a credit balance, less what others took.
        Decimal discount() const
        {
            if (doc.balance.sign() <= 0) return Decimal();
            Decimal left = doc.discount - pending.discount;
            return left.isNegative() ? Decimal() : left;
        }
    };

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

    void sortRows(std::int64_t order)
    {
        auto byNumber = [](const Row& a, const Row& b) {
            return std::tie(a.doc.number, a.doc.payment) < std::tie(b.doc.number, b.doc.payment);
        };
        auto by = [&](auto key) {
            std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
                auto ka = key(a), kb = key(b);
                if (ka != kb) return ka < kb;
                return byNumber(a, b);
            });
        };
        switch (order) {
        case 2: by([](const Row& r) { return r.doc.po; }); break;
        case 3: by([](const Row& r) { return r.doc.due; }); break;
        case 4: by([](const Row& r) { return r.doc.order; }); break;
        case 5: by([](const Row& r) { return r.doc.date; }); break;
        case 6: by([](const Row& r) { return r.doc.balance; }); break;
        default: break;  // listed by document number already
        }
    }

    const Row* loadedRow(const ViewImpl& view) const
    {
        if (loaded_ <= 0 || loaded_ > int(rows_.size())) return nullptr;
        if (view.value(fields(view).cntkey).toInt() != -loaded_) return nullptr;
        return &rows_[size_t(loaded_ - 1)];
    }

    // This receipt's application of a document: held with a new header, or stored.
    std::optional<Record> applied(const ViewImpl& view, const OpenDocument& d) const
    {
        ViewImpl* header = view.composedView(QStringLiteral("AR0042"));
        if (header && !header->isStored() && header->holdsRecord()) {
            const ViewDef& dd = detailDef();
            for (const engine::PendingRecord& p : header->pending())
                if (p.def == &dd && appliesTo(p.record, d.number, d.payment)) return p.record;
            return std::nullopt;
        }
        auto s = saved_.find({d.number, d.payment});
        if (s == saved_.end()) return std::nullopt;
        return s->second;
    }

    Record rowRecord(const ViewImpl& view, int k) const
    {
        const Fields& f = fields(view);
        const Row& row = rows_[size_t(k - 1)];
        const OpenDocument& d = row.doc;
        const ViewDef& dd = detailDef();
        Decimal paid, taken;
        auto mine = applied(view, d);
        if (mine) {
            paid = fieldOf(dd, *mine, "AMTPAYM").toDecimal();
            taken = fieldOf(dd, *mine, "AMTERNDISC").toDecimal();
        }
        Record r = view.record();
        auto put = [&](int i, Value v) { r[size_t(i)] = std::move(v); };
        put(f.cntkey, Value(qint64(-k)));
        put(f.apply, Value(QString(mine ? "Y" : (row.pending.total().isZero() ? "N" : "X"))));
        put(f.trxtype, Value(qint64(d.type)));
        put(f.idinvc, Value(d.number));
        put(f.cntpaym, Value(qint64(d.payment)));
        put(f.custpo, Value(d.po));
        put(f.ordrnbr, Value(d.order));
        put(f.dateinvc, Value(d.date));
        put(f.datedue, Value(d.due));
        put(f.datedisc, Value(d.discountDate));
        put(f.orgdocamt, amount(d.original));
        put(f.amtdue, amount(d.balance));
        put(f.pndpaytot, amount(row.pending.payment));
        put(f.pnddsctot, amount(row.pending.discount));
        put(f.pndadjtot, amount(row.pending.adjustment));
        put(f.pendngbal, amount(row.balance()));
        put(f.amtdisc, amount(row.discount()));
        put(f.obsdisc, amount(row.discount()));
        put(f.amtrmit, amount(paid));
        put(f.discamt, amount(taken));
        put(f.adjamt, amount(Decimal()));
        put(f.amtnet, amount(row.balance() - paid - taken));
        put(f.paymamt, amount(paid));
        return r;
    }

    void load(ViewImpl& view, int k)
    {
        view.setCurrent(rowRecord(view, k), ViewImpl::State::Stored);
        loaded_ = k;
        positionDetail(view, rows_[size_t(k - 1)].doc);
    }

    // The composed entry detail shows this receipt's line for the document: the stored line
    // when the entry has one (so that its Read finds it), else a new line not stored.
    void positionDetail(ViewImpl& view, const OpenDocument& d) const
    {
        ViewImpl* detail = view.composedView(QStringLiteral("AR0044"));
        if (!detail) return;
        ViewImpl* header = view.composedView(QStringLiteral("AR0042"));
        if (header && header->isStored() && thisEntry_) {
            if (auto s = saved_.find({d.number, d.payment}); s != saved_.end()) {
                detail->setCurrent(s->second, ViewImpl::State::Stored);
                return;
            }
        }
        const ViewDef& dd = detailDef();
        Record line = engine::storage::defaultRecord(dd);
        const EntryKey key = header && header->holdsRecord() ? keyOf(*header) : context_;
        if (auto mine = applied(view, d)) line = *mine;
        setField(dd, line, "CODEPAYM", key.type);
        setField(dd, line, "CNTBTCH", qint64(key.batch));
        setField(dd, line, "CNTITEM", qint64(key.entry));
        setField(dd, line, "CNTLINE", qint64(0));
        setField(dd, line, "IDCUST", customer_);
        setField(dd, line, "IDINVC", d.number);
        setField(dd, line, "CNTPAYM", qint64(d.payment));
        detail->setCurrent(std::move(line), ViewImpl::State::Generated);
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
        const ViewDef& dd = detailDef();
        const size_t paid = size_t(detailFields().amtpaym);
        if (!header.isStored()) {
            for (const engine::PendingRecord& p : header.pending())
                if (p.def == &dd && !appliesTo(p.record, row.doc.number, row.doc.payment)) total -= p.record[paid].toDecimal();
            return total;
        }
        for (const Record& line : storedLines(header))
            if (!appliesTo(line, row.doc.number, row.doc.payment)) total -= line[paid].toDecimal();
        return total;
    }

    static std::vector<Record> storedLines(ViewImpl& header)
    {
        std::vector<Record> out;
        for (auto& [key, line] : entryApplications(header.session().database(), keyOf(header))) out.push_back(line);
        return out;
    }

    // The line applying the loaded document: the amount put into PAYMAMT since the Read, else
    // the default amount; refused beyond the document's balance or the receipt's unapplied
    // amount.
    Record applicationLine(ViewImpl& view, ViewImpl& header, const Row& row) const
    {
        const Fields& f = fields(view);
        const Decimal balance = row.balance();
        const Decimal discount = row.discount();
        const Decimal left = unapplied(header, row);
        Application a;
        if (view.changed()[size_t(f.paymamt)]) {
            a.payment = view.value(f.paymamt).toDecimal();
            if (a.payment.isZero() || a.payment.sign() != balance.sign() || a.payment.abs() > balance.abs())
                view.refuse(QStringLiteral("%1 cannot be applied to document %2, whose pending balance is %3.")
                                .arg(a.payment.format(2), row.doc.number, balance.format(2)));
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

    // The discount put into DISCAMT with the payment: up to the discount still available, and
    // with the payment no more than the document's pending balance.
    static Decimal takenDiscount(ViewImpl& view, const Row& row, const Decimal& payment)
    {
        const Decimal taken = view.value(fields(view).discamt).toDecimal();
        const Decimal available = row.discount();
        if (taken.isNegative() || taken > available)
            view.refuse(QStringLiteral("A discount of %1 cannot be taken on document %2, whose available discount is %3.")
                            .arg(taken.format(2), row.doc.number, available.format(2)));
        if (!taken.isZero() && payment + taken > row.balance())
            view.refuse(QStringLiteral("%1 paid and %2 discount are more than the %3 pending on document %4.")
                            .arg(payment.format(2), taken.format(2), row.balance().format(2), row.doc.number));
        return taken;
    }

    static const engine::LinkDef* holdLink()
    {
        for (const engine::LinkDef& l : detailDef().links())
            if (l.holdUntilHeaderStored) return &l;
        return nullptr;
    }

    // Holds the line with a new header, or writes it into the stored entry.
    void place(ViewImpl& view, ViewImpl& header, Record line)
    {
        const ViewDef& dd = detailDef();
        const DocumentKey doc{fieldOf(dd, line, "IDINVC").toString(), int(fieldOf(dd, line, "CNTPAYM").toInt())};
        if (!header.isStored()) {
            auto& held = header.pending();
            for (engine::PendingRecord& p : held)
                if (p.def == &dd && appliesTo(p.record, doc.first, doc.second)) {
                    p.record = std::move(line);
                    return;
                }
            held.push_back(engine::PendingRecord{&dd, detailRules(), std::move(line), holdLink(), {}});
            return;
        }
        const bool replacing = saved_.count(doc) && thisEntry_ && sameEntry(*thisEntry_, keyOf(header));
        writeLine(view, header, line, replacing ? engine::WriteKind::Update : engine::WriteKind::Insert);
    }

    void withdraw(ViewImpl& view, ViewImpl& header, const Row& row)
    {
        const ViewDef& dd = detailDef();
        if (!header.isStored()) {
            auto& held = header.pending();
            held.erase(std::remove_if(held.begin(), held.end(),
                                      [&](const engine::PendingRecord& p) {
                                          return p.def == &dd && appliesTo(p.record, row.doc.number, row.doc.payment);
                                      }),
                       held.end());
            return;
        }
        auto s = saved_.find({row.doc.number, row.doc.payment});
        if (s == saved_.end() || !thisEntry_ || !sameEntry(*thisEntry_, keyOf(header))) return;
        writeLine(view, header, s->second, engine::WriteKind::Delete);
    }

    static bool sameEntry(const EntryKey& a, const EntryKey& b)
    {
        return a.type == b.type && a.batch == b.batch && a.entry == b.entry;
    }

    void writeLine(ViewImpl& view, ViewImpl& header, Record line, engine::WriteKind kind)
    {
        const ViewDef& dd = detailDef();
        auto rules = detailRules();
        sql::Database& db = view.session().database();
        std::vector<bool> changed(line.size(), true);
        {
            sql::Transaction tx(db);
            engine::WriteContext w(view.session(), dd, line, changed, kind, &view);
            if (kind == engine::WriteKind::Insert) {
                ViewImpl::writeInsert(w, *rules);
            } else {
                rules->beforeWrite(w);
                const Record& key = saved_.at({fieldOf(dd, line, "IDINVC").toString(), int(fieldOf(dd, line, "CNTPAYM").toInt())});
                if (kind == engine::WriteKind::Update) engine::storage::updateRecord(db, dd, key, line, changed);
                else engine::storage::deleteRecord(db, dd, key);
                rules->afterWrite(w);
            }
            tx.commit();
        }
        thisEntry_ = keyOf(header);
        saved_ = entryApplications(db, *thisEntry_);
        const auto& hd = header.def();
        std::vector<int> totals;
        for (const char* name : {"AMTPAYMTC", "AMTDISCTC", "REMUNAPL", "REMUNAPLTC", "AMTRMITTC", "RATEEXCHTC"})
            totals.push_back(hd.indexOf(QLatin1String(name)));
        header.refreshStoredFields(totals);
    }

    std::vector<Row> rows_;
    QString customer_;
    EntryKey context_;
    Decimal receiptAmount_;
    std::optional<EntryKey> thisEntry_;
    std::map<DocumentKey, Record> saved_;
    int loaded_ = 0;
};

}  // namespace

std::shared_ptr<engine::ViewRules> applyProcessRules() { return std::make_shared<ApplyProcessRules>(); }

}  // namespace vq::xapi::receipts

// Receipt batches (AR0041): Init numbers a new batch and the Update after it stores it, above every
// number given before (a deleted batch's number is not given again); the counters follow the
// stored entries; batches that are not open or ready refuse every write; a batch that holds
// entries keeps its bank, currency and date; Process checks a batch for a new date (command 0) or
// for new entries (command 2).

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Convert.h"
#include "platform/xapi/engine/Storage.h"
#include "platform/xapi/engine/ViewImpl.h"
#include "platform/xapi/receipts/ReceiptData.h"
#include "platform/xapi/receipts/ReceiptRules.h"

#include <algorithm>
#include <iterator>

namespace vq::xapi::receipts {

using engine::ViewImpl;
using engine::WriteContext;
using engine::WriteKind;

namespace {

bool holdsEntries(sql::Database& db, const QString& type, std::int64_t batch)
{
    auto q = db.query("SELECT 1 FROM ar_receipt_entries WHERE CODEPYMTYP = ? AND CNTBTCH = ? LIMIT 1");
    q.bind(1, type).bind(2, batch);
    return q.step();
}

// The header fields a batch that holds entries keeps, and what the clerk calls them.
constexpr const char* kKeptFields[] = {"IDBANK", "CODECURN", "DATEBTCH"};

QString keptFieldName(const QString& field)
{
    if (field == QLatin1String("IDBANK")) return QStringLiteral("bank");
    if (field == QLatin1String("CODECURN")) return QStringLiteral("currency");
    return QStringLiteral("date");
}

// Refuses a new bank, currency or date for a stored batch that holds entries: they were entered
// for the bank, currency and date it has.
void keepHeaderOfEntries(engine::SessionState& session, const QString& type, std::int64_t batch, const QString& field,
                         const Value& value)
{
    auto stored = storedBatch(session.database(), type, batch);
    if (!stored) return;
    const auto& d = *engine::Catalog::instance().find(QStringLiteral("AR0041"));
    const Value before = fieldOf(d, *stored, qPrintable(field));
    const bool same = field == QLatin1String("DATEBTCH") ? before.toDate() == value.toDate()
                                                         : before.toString().trimmed() == value.toString().trimmed();
    if (same || !holdsEntries(session.database(), type, batch)) return;
    session.refuse(QStringLiteral("Batch %1 already holds receipts entered for bank %2 in %3; its %4 can no longer "
                                  "be changed.")
                       .arg(batch)
                       .arg(fieldOf(d, *stored, "IDBANK").toString().trimmed(),
                            fieldOf(d, *stored, "CODECURN").toString().trimmed(), keptFieldName(field)));
}

// The last receipt batch number the company gave (0 before any).
std::int64_t lastBatchNumberGiven(sql::Database& db)
{
    auto q = db.query("SELECT CNTLSTRBTC FROM ar_numbering LIMIT 1");
    return q.step() ? q.integer(0) : 0;
}

// One above the highest batch stored and the last number given: a deleted batch's number is not
// given again.
std::int64_t nextBatchNumber(sql::Database& db, const QString& type)
{
    auto q = db.query("SELECT COALESCE(MAX(CNTBTCH), 0) FROM ar_receipt_batches WHERE CODEPYMTYP = ?");
    q.bind(1, type);
    const std::int64_t highest = q.step() ? q.integer(0) : 0;
    return std::max(highest, lastBatchNumberGiven(db)) + 1;
}

// The counter raised to `number` as the batch numbered so is stored, in the write's transaction.
void recordBatchNumberGiven(sql::Database& db, std::int64_t number)
{
    if (number <= lastBatchNumberGiven(db)) return;
    auto exists = db.query("SELECT 1 FROM ar_numbering LIMIT 1");
    auto write = db.query(exists.step() ? "UPDATE ar_numbering SET CNTLSTRBTC = ?"
                                        : "INSERT INTO ar_numbering (CNTLSTRBTC) VALUES (?)");
    write.bind(1, number);
    write.run();
}

class BatchRules final : public engine::ViewRules {
public:
    void init(ViewImpl& view) override
    {
        QString type = view.value("CODEPYMTYP").toString();
        if (type.isEmpty()) type = QStringLiteral("CA");
        view.defaultInit();
        sql::Database& db = view.session().database();
        const auto& d = view.def();
        Record r = view.record();
        const QString bank = defaultBank(db);
        QString currency = bankCurrency(db, bank);
        if (currency.isEmpty()) currency = view.session().company.functionalCurrency;
        setField(d, r, "CODEPYMTYP", type);
        setField(d, r, "CNTBTCH", qint64(nextBatchNumber(db, type)));
        setField(d, r, "IDBANK", bank);
        setField(d, r, "CODECURN", currency);
        setField(d, r, "DATEBTCH", view.session().date);
        view.setCurrent(std::move(r), ViewImpl::State::Generated);
        numbered_ = true;
    }

    void recordGenerate(ViewImpl& view) override
    {
        init(view);
        numbered_ = false;
    }
    void recordClear(ViewImpl& view) override
    {
        numbered_ = false;
        view.defaultClear();
    }
    bool read(ViewImpl& view) override
    {
        numbered_ = false;
        return view.defaultRead();
    }
    bool fetch(ViewImpl& view) override
    {
        bool found = view.defaultFetch();
        if (found) numbered_ = false;
        return found;
    }

    // The Update after Init stores the new batch (under the next free number when another
    // session took the one Init gave).
    void update(ViewImpl& view) override
    {
        if (view.state() == ViewImpl::State::Generated && numbered_) {
            sql::Database& db = view.session().database();
            const QString type = view.value("CODEPYMTYP").toString();
            if (storedBatch(db, type, view.value("CNTBTCH").toInt()))
                view.setValue(QStringLiteral("CNTBTCH"), Value(qint64(nextBatchNumber(db, type))));
            view.defaultInsert();
            numbered_ = false;
            return;
        }
        view.defaultUpdate();
    }

    void verifyPut(ViewImpl& view, int field, const Value& value) override
    {
        const QString name = view.def().field(field).name;
        const bool kept = std::any_of(std::begin(kKeptFields), std::end(kKeptFields),
                                      [&](const char* f) { return name == QLatin1String(f); });
        if (kept && view.isStored())
            keepHeaderOfEntries(view.session(), view.value("CODEPYMTYP").toString(), view.value("CNTBTCH").toInt(), name, value);
        if (name == QLatin1String("CODECURN") && !value.toString().isEmpty()) {
            const QString bank = view.value("IDBANK").toString();
            if (bank.isEmpty()) return;
            auto q = view.session().database().query("SELECT 1 FROM bk_bank_currencies WHERE BANK = ? AND CURN = ?");
            q.bind(1, bank).bind(2, value.toString());
            if (!q.step())
                view.refuse(QStringLiteral("Bank %1 does not take currency %2.").arg(bank, value.toString()));
        }
    }

    void beforeWrite(WriteContext& w) override
    {
        const QString type = w.value("CODEPYMTYP").toString();
        std::int64_t number = w.value("CNTBTCH").toInt();
        if (w.kind() == WriteKind::Insert) {
            if (number == 0) {
                number = nextBatchNumber(w.db(), type);
                w.set("CNTBTCH", Value(qint64(number)));
            }
            // A number put by the caller is not one given before either: a clerk still holding a
            // deleted batch must never find another batch under its number.
            if (const std::int64_t last = lastBatchNumberGiven(w.db()); number <= last)
                w.refuse(QStringLiteral("Receipt batch number %1 was given before; a new batch takes a number above %2.")
                             .arg(number)
                             .arg(last));
            const int status = int(w.value("BATCHSTAT").toInt());
            if (status != BatchOpen && status != BatchReady)
                w.refuse(QStringLiteral("A new receipt batch must be open."));
            w.set("CNTENTER", Value(0));
            w.set("AMTENTER", Value(Decimal()));
            recordBatchNumberGiven(w.db(), number);
            return;
        }
        requireWritableBatch(w.session(), type, number);
        if (w.kind() == WriteKind::Update) {
            for (const char* field : kKeptFields)
                keepHeaderOfEntries(w.session(), type, number, QLatin1String(field), w.value(QLatin1String(field)));
            // The last entry number never goes down.
            auto stored = storedBatch(w.db(), type, number);
            const auto storedLast = stored ? fieldOf(w.def(), *stored, "CNTLASTITM").toInt() : 0;
            if (w.value("CNTLASTITM").toInt() < storedLast) w.set("CNTLASTITM", Value(qint64(storedLast)));
        }
        if (w.kind() == WriteKind::Delete) {
            if (holdsEntries(w.db(), type, number)) w.refuse(QStringLiteral("Receipt batch %1 has entries; it cannot be deleted.").arg(number));
        }
    }

    void afterWrite(WriteContext& w) override
    {
        if (w.kind() == WriteKind::Delete) return;
        // The counters are the entries' own, whatever was put.
        const QString type = w.value("CODEPYMTYP").toString();
        const std::int64_t number = w.value("CNTBTCH").toInt();
        storeBatchCounters(w.db(), type, number);
        if (auto stored = storedBatch(w.db(), type, number)) {
            for (const char* f : {"CNTENTER", "AMTENTER", "CNTLASTITM"})
                w.set(QLatin1String(f), fieldOf(w.def(), *stored, f));
        }
    }

    void process(ViewImpl& view) override
    {
        const auto command = view.value("PROCESSCMD").toInt();
        if (command != 0 && command != 2)
            view.refuse(QStringLiteral("Receipt batches have no process command %1.").arg(command));
        const QString type = view.value("CODEPYMTYP").toString();
        const std::int64_t number = view.value("CNTBTCH").toInt();
        requireWritableBatch(view.session(), type, number);
        if (command == 0 && !view.value("DATEBTCH").toDate().isValid())
            view.refuse(QStringLiteral("Receipt batch %1 needs a batch date.").arg(number));
    }

private:
    bool numbered_ = false;
};

class EmptyViewRules final : public engine::ViewRules {
public:
    bool read(ViewImpl&) override { return false; }
    void browse(ViewImpl& view, const QString& filter, bool ascending) override
    {
        view.browseRecords({}, filter, ascending);
    }
    bool exists(ViewImpl&) override { return false; }
};

}  // namespace

std::shared_ptr<engine::ViewRules> batchRules() { return std::make_shared<BatchRules>(); }
std::shared_ptr<engine::ViewRules> emptyViewRules() { return std::make_shared<EmptyViewRules>(); }

}  // namespace vq::xapi::receipts

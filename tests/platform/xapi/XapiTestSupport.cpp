#include "XapiTestSupport.h"

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Rules.h"
#include "platform/xapi/engine/Storage.h"
#include "platform/xapi/engine/ViewImpl.h"

namespace vq::xapi::support {

QStringList fetchAll(View& view, const QString& field, const QString& filter, bool ascending)
{
    QStringList out;
    view.browse(filter, ascending);
    while (view.fetch()) out << view.get(field).toString().trimmed();
    return out;
}

void expectRefusal(Session& session, const std::function<void()>& step, const char* what)
{
    session.errors().clear();
    try {
        step();
        ADD_FAILURE() << what << ": not refused";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), ErpRefusal) << what << ": " << e.description().toStdString();
    }
    EXPECT_EQ(session.errors().count(), 1) << what;
    session.errors().clear();
}

namespace {

using namespace engine;

class BatchRules final : public ViewRules {
public:
    void beforeWrite(WriteContext& w) override
    {
        if (w.kind() == WriteKind::Delete) return;
        if (w.value("BATCHDESC").toString() == "REFUSE") w.refuse("Test batches refuse this description.");
        if (w.kind() == WriteKind::Insert && w.value("CNTBTCH").toInt() == 0) {
            int field = w.def().indexOf("CNTBTCH");
            w.set("CNTBTCH", Value(static_cast<long long>(storage::maxOf(w.db(), w.def(), field, {}) + 1)));
        }
    }
};

class EntryRules final : public ViewRules {
public:
    void beforeWrite(WriteContext& w) override
    {
        if (w.kind() != WriteKind::Insert) return;
        if (w.value("AMTRMIT").toDecimal().isNegative()) w.refuse("Test entries refuse a negative amount.");
        if (w.value("CNTITEM").toInt() == 0) {
            const ViewDef& d = w.def();
            auto last = storage::maxOf(w.db(), d, d.indexOf("CNTITEM"),
                                       {{d.indexOf("CODEPYMTYP"), w.value("CODEPYMTYP")}, {d.indexOf("CNTBTCH"), w.value("CNTBTCH")}});
            w.set("CNTITEM", Value(static_cast<long long>(last + 1)));
        }
    }
    void afterWrite(WriteContext& w) override
    {
        if (w.kind() != WriteKind::Insert) return;
        const ViewDef& batches = *Catalog::instance().find("AR9041");
        auto q = w.db().query("UPDATE test_batches SET AMTENTER = AMTENTER + ? WHERE CODEPYMTYP = ? AND CNTBTCH = ?");
        storage::bindValue(q, 1, batches.field(batches.indexOf("AMTENTER")), w.value("AMTRMIT"));
        q.bind(2, w.value("CODEPYMTYP").toString());
        q.bind(3, std::int64_t(w.value("CNTBTCH").toInt()));
        q.run();
    }
};

}  // namespace

void addTestViews()
{
    static bool added = false;
    if (added) return;
    added = true;
    Catalog& c = Catalog::instance();
    ViewDef b("AR9041", "Test Batches", "test_batches");
    b.text("CODEPYMTYP", 2, "Payment Type").defaults(Value("CA"));
    b.longInt("CNTBTCH", "Batch Number");
    b.text("BATCHDESC", 60, "Description");
    b.integer("BATCHSTAT", "Status").list({{1, "Open"}, {2, "Deleted"}, {3, "Posted"}, {7, "Ready To Post"}}).defaults(Value(1));
    b.amount("AMTENTER", "Batch Total");
    b.date("DATEBTCH", "Batch Date");
    b.order(0, {"CODEPYMTYP", "CNTBTCH"});
    b.setRules([] { return std::make_shared<BatchRules>(); });
    c.add(std::move(b));

    ViewDef e("AR9042", "Test Entries", "test_entries");
    e.text("CODEPYMTYP", 2, "Payment Type").defaults(Value("CA"));
    e.longInt("CNTBTCH", "Batch Number");
    e.longInt("CNTITEM", "Entry Number");
    e.text("IDCUST", 12, "Customer Number").references("AR0024");
    e.text("CODEPAYM", 12, "Payment Code").defaults(Value("CA"));
    e.amount("AMTRMIT", "Receipt Amount");
    e.order(0, {"CODEPYMTYP", "CNTBTCH", "CNTITEM"});
    e.link("AR9041", {{"CODEPYMTYP", "CODEPYMTYP"}, {"CNTBTCH", "CNTBTCH"}}).holdUntilHeaderStored = true;
    e.setRules([] { return std::make_shared<EntryRules>(); });
    c.add(std::move(e));
}

void loadTestBatches(Session& session)
{
    auto batches = session.openView("AR9041", "AR");
    const int numbers[] = {1, 2, 3, 9, 12, 13, 15, 20};
    const int statuses[] = {1, 3, 7, 1, 1, 3, 2, 7};
    for (int i = 0; i < 8; ++i) {
        batches->init();
        batches->put("CNTBTCH", numbers[i]);
        batches->put("BATCHSTAT", statuses[i]);
        batches->put("BATCHDESC", QString("Batch %1").arg(numbers[i]));
        batches->insert();
    }
    batches->init();
    batches->put("CODEPYMTYP", "CK");
    batches->put("CNTBTCH", 12);
    batches->insert();

    auto entries = session.openView("AR9042", "AR");
    batches->put("CODEPYMTYP", "CA");
    batches->put("CNTBTCH", 12);
    batches->read();
    entries->compose({batches});
    for (const char* customer : {"1100", "1105", "1100"}) {
        entries->init();
        entries->put("IDCUST", customer);
        entries->put("AMTRMIT", "100.00");
        entries->insert();
    }
}

}  // namespace vq::xapi::support

// Writes through views: insert, update of the changed fields, delete, the refusals of each, and
// details held until their composed header is inserted, all committed or none.

#include "XapiTestSupport.h"

#include "support/TestEnvironment.h"

using namespace vq;
using namespace vq::xapi;
using vq::xapi::support::expectRefusal;
using vq::xapi::support::fetchAll;

namespace {

class WriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::addTestViews();
        site = demo::DemoSite::create();
        session = site.open("SAMLTD");
        support::loadTestBatches(*session);
    }
    QStringList stored(const char* view, const QString& filter, const char* field)
    {
        auto v = session->openView(view, "AR");
        return fetchAll(*v, field, filter);
    }
    demo::DemoSite site;
    std::shared_ptr<Session> session;
};

TEST_F(WriteTest, InsertUpdateAndDeleteWriteOnlyWhatChanged)
{
    auto a = session->openView("AR0012", "AR");
    a->init();
    a->put("PAYMCODE", "DRAFT");
    a->put("TEXTDESC", "Bank Draft");
    a->put("PAYMTYPE", 4);
    EXPECT_FALSE(a->exists());
    a->insert();
    EXPECT_TRUE(a->exists());
    expectRefusal(*session, [&] { a->insert(); }, "duplicate key");
    expectRefusal(*session, [&] { a->process(); }, "a view without a process");
    EXPECT_EQ(stored("AR0012", "PAYMCODE = DRAFT", "TEXTDESC"), QStringList({"Bank Draft"}));

    // Two views hold the same record; each update writes only the fields it changed.
    auto b = session->openView("AR0012", "AR");
    b->put("PAYMCODE", "DRAFT");
    ASSERT_TRUE(b->read());
    ASSERT_TRUE(a->read());
    b->put("TEXTDESC", "Certified Draft");
    b->update();
    a->put("ACTVSW", false);
    a->update();
    ASSERT_TRUE(b->read());
    EXPECT_EQ(b->get("TEXTDESC").toString().trimmed(), "Certified Draft");
    EXPECT_EQ(b->get("ACTVSW"), Value(false));

    expectRefusal(*session, [&] { b->put("PAYMCODE", "OTHERKEY"); b->update(); }, "key change");
    b->cancel();
    a->remove();
    EXPECT_FALSE(a->exists());
    EXPECT_FALSE(b->read());
    auto c = session->openView("AR0012", "AR");
    expectRefusal(*session, [&] { c->update(); }, "update of a record never read");
    expectRefusal(*session, [&] { c->remove(); }, "delete of a record never read");
    EXPECT_EQ(stored("AR0012", "PAYMCODE = DRAFT", "PAYMCODE").size(), 0);
}

TEST_F(WriteTest, InsertChecksReferencesEvenAfterUnverifiedPuts)
{
    auto dist = session->openView("AR0015", "AR");
    dist->init();
    dist->put("IDDIST", "NEWCD");
    dist->putWithoutVerification("IDACCTREV", "NOPE");
    expectRefusal(*session, [&] { dist->insert(); }, "unknown revenue account");
    EXPECT_EQ(stored("AR0015", "IDDIST = NEWCD", "IDDIST").size(), 0);
    dist->put("IDACCTREV", "4500");
    dist->insert();
    EXPECT_EQ(stored("AR0015", "IDDIST = NEWCD", "IDACCTREV"), QStringList({"4500"}));
}

TEST_F(WriteTest, DetailsAreHeldUntilTheirHeaderIsInserted)
{
    auto batch = session->openView("AR9041", "AR");
    auto entry = session->openView("AR9042", "AR");
    batch->compose({entry});
    entry->compose({batch, nullptr});
    batch->init();
    batch->put("BATCHDESC", "New batch");
    for (const char* amount : {"10.00", "25.50"}) {
        entry->init();
        entry->put("IDCUST", "1105");
        entry->put("AMTRMIT", amount);
        entry->insert();
    }
    // Nothing is stored yet; a Cancel elsewhere keeps the held entries.
    EXPECT_EQ(stored("AR9041", "CNTBTCH > 20", "CNTBTCH").size(), 0);
    EXPECT_EQ(stored("AR9042", "CNTBTCH <> 12", "CNTITEM").size(), 0);
    entry->cancel();
    batch->insert();
    // The batch got the next number, and its entries that number and their own.
    EXPECT_EQ(batch->get("CNTBTCH"), Value(21LL));
    EXPECT_EQ(stored("AR9042", "CNTBTCH = 21", "CNTITEM"), QStringList({"1", "2"}));
    EXPECT_EQ(entry->get("CNTITEM"), Value(2LL));
    EXPECT_EQ(stored("AR9041", "CODEPYMTYP = CA AND CNTBTCH = 21", "AMTENTER"), QStringList({"35.5"}));
    // With the header stored, a detail is written at once.
    entry->init();
    entry->put("IDCUST", "1100");
    entry->put("AMTRMIT", "10");
    entry->insert();
    EXPECT_EQ(stored("AR9042", "CNTBTCH = 21", "CNTITEM"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(stored("AR9041", "CODEPYMTYP = CA AND CNTBTCH = 21", "AMTENTER"), QStringList({"45.5"}));
    EXPECT_EQ(session->errors().count(), 0);
}

TEST_F(WriteTest, ARefusedHeaderInsertLeavesNothingBehind)
{
    auto batch = session->openView("AR9041", "AR");
    auto entry = session->openView("AR9042", "AR");
    entry->compose({batch});
    auto hold = [&](const char* amount) {
        entry->init();
        entry->put("IDCUST", "1100");
        entry->put("AMTRMIT", amount);
        entry->insert();
    };
    // The header itself refused.
    batch->init();
    batch->put("BATCHDESC", "REFUSE");
    hold("5.00");
    expectRefusal(*session, [&] { batch->insert(); }, "refused header");
    // A held detail refused while the header is written.
    auto batch2 = session->openView("AR9041", "AR");
    entry->compose({batch2});
    batch2->init();
    hold("5.00");
    hold("-1.00");
    expectRefusal(*session, [&] { batch2->insert(); }, "refused detail");
    EXPECT_EQ(stored("AR9041", "CNTBTCH > 20", "CNTBTCH").size(), 0);
    EXPECT_EQ(stored("AR9042", "CNTBTCH <> 12", "CNTITEM").size(), 0);

    // Releasing the header drops what it held.
    auto batch3 = session->openView("AR9041", "AR");
    entry->compose({batch3});
    batch3->init();
    hold("7.00");
    batch3.reset();
    auto batch4 = session->openView("AR9041", "AR");
    batch4->init();
    batch4->insert();
    EXPECT_EQ(stored("AR9042", "CNTBTCH <> 12", "CNTITEM").size(), 0);
}

}  // namespace

// Saves while another company's database has been copied over the signed-on company's file in
// place, with this file's header (its identity number, a change counter far ahead), so that a
// look at the header and the file's size cannot tell it apart: every way the session writes is
// refused with the words for a replaced file, and nothing is written into the other company's
// database now at the path, nor into that company's own file.

#include "ReceiptFixture.h"

#include "platform/xapi/UnitOfWork.h"
#include "support/DatabaseCopiedOver.h"

#include <functional>
#include <ostream>

namespace vq::xapi::support {
namespace {

struct WritePath {
    const char* name;
    // Writes through the session; `k` is an entry keyed in SAMLTD before the copy, `stored` an
    // entry of the other company's file (SAMINC), where a write that needs a stored entry goes.
    std::function<void(Session&, Keyed& k, const Keyed& stored)> write;
};

void PrintTo(const WritePath& path, std::ostream* out) { *out << path.name; }

const std::vector<WritePath>& writePaths()
{
    static const std::vector<WritePath> list = {
        {"Receipt", [](Session& s, Keyed& k, const Keyed&) { Steps st; postReceipts55(s, k, st); }},
        {"Prepayment", [](Session& s, Keyed& k, const Keyed&) { Steps st; postPrePay54(s, k, st); }},
        {"UnappliedCash", [](Session& s, Keyed& k, const Keyed&) { Steps st; postUnappliedCash54(s, k, st); }},
        {"MiscReceipt",
         [](Session& s, Keyed& k, const Keyed&) {
             k.customer.clear();
             k.grid = {{"1", "SERV", "Service call", "4200", "", "1000.00", ""}};
             Steps st;
             postMiscReceipts54(s, k, st);
         }},
        {"ReceiptInAUnitOfWork",
         [](Session& s, Keyed& k, const Keyed&) {
             UnitOfWork work(s);
             Steps st;
             postReceipts55(s, k, st);
             work.commit("receipt");
         }},
        {"NewBatch",
         [](Session& s, Keyed&, const Keyed&) {
             auto b = s.openView("AR0041", "AR");
             b->init();
             b->put("BATCHDESC", "Written after the copy");
             b->update();
         }},
        {"BatchHeader",
         [](Session& s, Keyed&, const Keyed& stored) {
             auto b = s.openView("AR0041", "AR");
             b->browse("CNTBTCH = " + stored.batch, true);
             ASSERT_TRUE(b->fetch());
             b->put("BATCHDESC", "Written after the copy");
             b->update();
         }},
        {"AdvanceCredits",
         [](Session& s, Keyed&, const Keyed& stored) {
             Keyed claimed = stored;
             claimed.claims = {{"***NEW***", "R1", "Claim", "5.00"}};
             Steps st;
             postAdvanceCreditToEntry(s, claimed, st);
         }},
    };
    return list;
}

class CopiedOverSave : public ReceiptTest, public ::testing::WithParamInterface<WritePath> {
protected:
    // The file at SAMLTD's path holds SAMINC's database; consistent as SAMINC's.
    void TearDown() override { expectConsistent(site, "SAMINC"); }
};

TEST_P(CopiedOverSave, IsRefusedAndNothingIsWrittenIntoEitherFile)
{
    // The other company's file holds an entry of its own (where a claim or a header change goes).
    open("SAMINC");
    Keyed stored = keyed("1110", "25.00");
    Steps steps;
    ASSERT_TRUE(postReceipts54(*session, stored, steps));
    session.reset();

    open("SAMLTD");
    Keyed first = keyed("1100", "10.00");
    {
        UnitOfWork work(*session);
        postReceipts55(*session, first, steps);
        work.commit("the receipt saved before the copy");
    }
    ASSERT_TRUE(storedEntry(first));
    Keyed k = keyed("1100", "1000.00");
    k.applyTo = documents(k).value(0).split('|').value(1);

    const QString file = site.databasePath("SAMLTD");
    const QString other = site.databasePath("SAMINC");
    test::writeLogBack(file);
    test::writeLogBack(other);
    test::writeOver(other, file, true);
    const QString otherRows = receiptTables(site, "SAMINC");
    ASSERT_EQ(receiptTables(site, "SAMLTD"), otherRows);

    session->errors().clear();
    try {
        GetParam().write(*session, k, stored);
        ADD_FAILURE() << "a write into another company's database was not refused";
    } catch (const VbError& e) {
        EXPECT_TRUE(e.description().startsWith(
            "The database of company SAMLTD was removed or replaced while you were signed on (file " + file +
            ": it holds the database of company SAMINC (file number "))
            << e.description().toStdString();
        EXPECT_NE(e.number(), SaveFateUnknown);
        // Not in the file now at the path: named to the clerk as perhaps missing.
        EXPECT_TRUE(e.description().endsWith(
            "Saved earlier in this session, and perhaps missing from it now: the receipt saved before the copy."))
            << e.description().toStdString();
    }
    EXPECT_EQ(receiptTables(site, "SAMLTD"), otherRows) << "written into the file now at SAMLTD's path";
    EXPECT_EQ(receiptTables(site, "SAMINC"), otherRows) << "written into SAMINC's own file";

    // Refused again, not taken for a file gone back once and written into at the next try; reads
    // are refused too (the session let go of the file).
    Keyed again = k;
    EXPECT_ANY_THROW(GetParam().write(*session, again, stored));
    EXPECT_ANY_THROW(storedBatch(stored.batch));
    EXPECT_EQ(receiptTables(site, "SAMLTD"), otherRows);

    // Signing off names what may be missing, and leaves the file now there as it was.
    session->close();
    EXPECT_EQ(session->mayBeMissing(), QStringList({"the receipt saved before the copy"}));
    EXPECT_EQ(receiptTables(site, "SAMLTD"), otherRows);
    EXPECT_EQ(receiptTables(site, "SAMINC"), otherRows);
}

INSTANTIATE_TEST_SUITE_P(EveryWayTheSessionWrites, CopiedOverSave, ::testing::ValuesIn(writePaths()),
                         [](const ::testing::TestParamInfo<WritePath>& path) { return path.param.name; });

}  // namespace
}  // namespace vq::xapi::support

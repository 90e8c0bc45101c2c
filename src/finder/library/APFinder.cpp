/*
 * Runs the library's look-ups for a host. Each public FindAP_ method fills a LookUp with its view,
 * caption suffix, filter, columns and seed, then calls run. run refuses the look-up while another
 * is open or the registry name is blank. Otherwise it stores the session, registry name and style
 * flag in the library's globals, opens the view, shows a Finder and copies the trimmed results
 * into result_. g_objCurrentFinder marks a look-up as open from the finder's creation until a
 * guard releases it and the view on every way out of run.
 */
#include "finder/library/APFinder.h"

#include "finder/library/Finder.h"
#include "finder/library/LibraryState.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"
#include "platform/xapi/FilterText.h"

namespace vq::finder {

namespace FT = xapi::FilterText;

namespace {

// The maximum key handed to SetFinderView for every look-up.
const QString kMaxKey = QStringLiteral("ZZZZZZZZZZZZ");

// The customer's unpaid documents or payments.
QString customerFilter(const QString& pCustID)
{
    return FT::allOf(FT::condition(QStringLiteral("IDCUST"), QStringLiteral("="), pCustID), QStringLiteral("SWPAID=0"));
}

// A start value typed by the caller: the first result starts with it.
void seed(APFinder::LookUp& l, const QString& field, const QString& pSeed)
{
    if (!vb::Trim(pSeed).isEmpty()) {
        l.seedPrepare = FT::like(field, pSeed + QLatin1Char('%'));
        l.finderDefault = 1;
    } else {
        l.finderDefault = 0;
    }
    l.seed = pSeed;
}

}  // namespace

// Interface names are compared case-insensitively. Anything other than the two known interfaces
// answers nullptr.
void* APFinder::QueryInterface(const QString& iid)
{
    if (iid.compare(QLatin1String(com::IID_IUnknown), Qt::CaseInsensitive) == 0) return static_cast<com::Unknown*>(this);
    if (iid.compare(QLatin1String(APFinderInterface::IID), Qt::CaseInsensitive) == 0)
        return static_cast<APFinderInterface*>(this);
    return nullptr;
}

// Why a look-up cannot start now; "" when it can.
QString APFinder::refusal(const QString& pRegistry)
{
    // The library's state is one look-up's (its session, settings name and finder): a second one
    // started while a look-up shows (from a host's timer, say) would take it from under the first.
    if (g_objCurrentFinder) return QStringLiteral("Another look-up is open. Close it before starting a new one.");
    if (vb::Trim(pRegistry).isEmpty())
        return QStringLiteral("The look-up needs the name under which it keeps the user's settings, and the "
                              "registry argument is blank.");
    return {};
}

void APFinder::run(const LookUp& l, const Session& pSess, const QString& pRegistry, bool pWinXP)
{
    // A refusal shows a message box and returns before any global is touched.
    if (const QString why = refusal(pRegistry); !why.isEmpty()) {
        ui::MsgBox(why, ui::style::OKOnly + ui::style::Exclamation, kApplicationTitle);
        return;
    }
    try {
        // The globals are replaced before the session is checked, so a null session still
        // overwrites them and then raises error 91.
        g_objSession = pSess;
        g_strRegistryApp = vb::Trim(pRegistry);
        g_bolXPStyle = pWinXP;
        if (!pSess) throw VbError::standard(err::ObjectNotSet);
        // If opening the view throws, no finder has been made and g_objCurrentFinder stays empty.
        std::shared_ptr<xapi::View> view = pSess->openView(QString::fromLatin1(l.viewId), QString::fromLatin1(l.module));
        // Held here for the whole look-up; shared so that the library can tell one is open.
        const auto current = std::make_shared<Finder>();
        g_objCurrentFinder = current;
        Finder& finder = *current;
        // The guard's destructor runs on a normal return, on the early return below and on a
        // throw, so the open marker is cleared before the catch reports. It is destroyed before
        // current, so the Finder itself is dropped last. The view is closed only for look-ups that
        // ask for it.
        struct Release {
            std::shared_ptr<xapi::View>& view;
            bool close;
            ~Release()
            {
                if (close && view) resumeNext([&] { view->close(); });
                g_objCurrentFinder.reset();
                view.reset();
            }
        } release{view, l.closeView};
        // With show false, the view and finder are still made and then released without being
        // shown.
        if (!l.show) return;

        const QString company = pSess->company().name;
        // For example, with title false, company "Sample" and suffix " - Sage Accpac Employees",
        // the caption is "Sample - Sage Accpac Employees". With title true, the application title
        // and ": " come first.
        finder.FinderCaption = l.title ? kApplicationTitle + QStringLiteral(": ") + company + l.suffix : company + l.suffix;
        finder.SetFinderView(pSess, view, kMaxKey, l.order);
        for (std::size_t i = 0; i < l.columns.size(); ++i) {
            const Column& c = l.columns[i];
            // Alignment 7 is used for right-aligned amount columns and 1 for all others.
            finder.AddFinderCol(QString::fromLatin1(c.field), std::int32_t(i), c.width, c.right ? 7 : 1);
        }
        finder.FinderPrepare = l.filter;
        // An empty seed condition leaves the finder's own FinderSeedPrepare as it is.
        if (!l.seedPrepare.isEmpty()) finder.FinderSeedPrepare = l.seedPrepare;
        finder.FinderDefault = l.finderDefault;
        finder.FinderSeed = l.seed;
        finder.ResultField1 = QStringLiteral("0");
        finder.ResultField2 = QStringLiteral("1");
        // Set only when the look-up holds a value; FindAP_Accounts sets it to an empty string.
        if (l.resultField3) finder.ResultField3 = *l.resultField3;
        finder.ShowFinder();

        const QString found[3] = {finder.FinderResult1, finder.FinderResult2, finder.FinderResult3};
        // Only the first l.results results are copied, and an empty result leaves its result_
        // entry unchanged.
        for (int i = 0; i < l.results; ++i)
            if (!found[i].isEmpty()) result_[i] = vb::Trim(found[i]);
    } catch (const VbError& e) {
        // Reported with the look-up's label, for example "clsZB_APF.FindAP_Employee".
        ErrorACCPAC(e.number(), e.description(), l.label);
    }
}

// --- the eleven look-ups ------------------------------------------------------------------------------

void APFinder::FindAP_Employee(const Session& pSess, const QString& pRegistry, bool pWinXP, const QString& pSeed)
{
    // Only employees with STATUS=1 are listed. The caption has no application title, and a seed
    // starts the search on EMPLOYEE.
    LookUp l{QStringLiteral("clsZB_APF.FindAP_Employee"), "CP0014", "CP"};
    l.suffix = QStringLiteral(" - Sage Accpac Employees");
    l.title = false;
    l.filter = QStringLiteral("STATUS=1");
    l.columns = {{"EMPLOYEE", 1500}, {"FULLNAME", 2000}, {"LASTNAME", 1500}, {"FIRSTNAME", 1500}, {"ADDRESS1", 2500},
                 {"CITY", 1500},     {"POSITION", 1000}, {"HIREDATE", 1000}, {"PARTTIME", 1000},  {"PAYFREQ", 1000}};
    seed(l, QStringLiteral("EMPLOYEE"), pSeed);
    run(l, pSess, pRegistry, pWinXP);
}

void APFinder::FindAP_GLSegmentCode(const Session& pSess, const QString& pRegistry, bool pWinXP, const QString& pSeg)
{
    LookUp l{QStringLiteral("clsZB_APF.FindAP_GLSegmentCode"), "GL0021", "GL"};
    l.suffix = QStringLiteral(" - Sage Accpac GL Segment Codes");
    l.title = false;
    // A blank segment sets no filter, so every segment's codes are listed. This is the only
    // look-up that closes its view.
    if (!vb::Trim(pSeg).isEmpty()) l.filter = FT::condition(QStringLiteral("IDSEG"), QStringLiteral("="), vb::Trim(pSeg));
    l.columns = {{"SEGVAL", 1500}, {"SEGVALDESC", 3000}, {"ACCTRETERN", 1500}};
    l.closeView = true;
    run(l, pSess, pRegistry, pWinXP);
}

void APFinder::FindAP_EarningDeduction(const Session& pSess, const QString& pRegistry, bool pWinXP,
                                       const QString& pSeed)
{
    LookUp l{QStringLiteral("clsZB_APF.FindAP_EarningDeduction"), "CP0007", "CP"};
    l.suffix = QStringLiteral(" - Sage Accpac Earning/Deduction Codes");
    l.title = false;
    // Only codes with INACTIVE=0 are listed, and a seed starts the search on EARNDED.
    l.filter = QStringLiteral("INACTIVE=0");
    l.columns = {{"EARNDED", 1500}, {"LONGDESC", 2000}, {"CATEGORY", 1000}, {"EARDEDTYPE", 1500}};
    seed(l, QStringLiteral("EARNDED"), pSeed);
    run(l, pSess, pRegistry, pWinXP);
}

void APFinder::FindAP_BankDeposits(const Session& pSess, const QString& pRegistry, bool pWinXP)
{
    LookUp l{QStringLiteral("clsVQ_APF.FindAP_BankDeposits"), "BK0420", "BK"};
    l.suffix = QStringLiteral(" - Sage Accpac Bank Deposits");
    l.filter = QStringLiteral("STATUS = 1");
    l.columns = {{"BANK", 1200},      {"DEPOSIT", 1700, true},    {"REFERENCE", 2500},        {"COMMENT", 2500},
                 {"DEPDATE", 1500},   {"FSCYEAR", 1200},          {"FSCPERIOD", 1200},        {"PRINTED", 1200},
                 {"TOTDEPOSIT", 1900, true}, {"TOTTRANSIT", 1900, true}, {"TOTCLEARED", 1900, true}, {"STATUS", 1200}};
    run(l, pSess, pRegistry, pWinXP);
}

void APFinder::FindAP_OrderByInfo(const Session& pSess, const QString& pRegistry, bool pWinXP, std::int16_t pIndex,
                                  const QString& pCustID)
{
    // pIndex chooses the key order and the leading column. For example, 2 uses order 4 with
    // DATEDUE first. Any other value shows nothing.
    LookUp l{QStringLiteral("clsVQ_APF.FindAP_DocumentPayments"), "AR0037", "AR"};
    l.filter = customerFilter(pCustID);
    const QString base = QStringLiteral(" - Sage Accpac Document Sched. Payment ");
    switch (pIndex) {
    case 0:
        l.suffix = base + QStringLiteral("(Document Number)");
        l.order = 1;
        l.columns = {{"IDINVC", 2500}, {"CNTPAYM", 1500}, {"IDRMIT", 1500}};
        break;
    case 1:
        l.suffix = base + QStringLiteral("(PO Number)");
        l.order = 3;
        l.columns = {{"IDCUSTPO", 1500}, {"IDINVC", 2500}, {"CNTPAYM", 1500, true}};
        break;
    case 2:
        l.suffix = base + QStringLiteral("(Due Date)");
        l.order = 4;
        l.columns = {{"DATEDUE", 1500}, {"IDINVC", 2500}, {"CNTPAYM", 1500}};
        break;
    case 3:
        l.suffix = base + QStringLiteral("(Order Number)");
        l.order = 2;
        l.columns = {{"IDORDRNBR", 1900}, {"IDINVC", 2500}, {"CNTPAYM", 1500}};
        break;
    case 4:
        l.suffix = base + QStringLiteral("(Document Date)");
        l.order = 8;
        l.columns = {{"DATEINVC", 1500}, {"IDINVC", 2500}, {"CNTPAYM", 1500}};
        break;
    case 5:
        l.suffix = base + QStringLiteral("(Current Balance)");
        l.order = 6;
        l.columns = {{"AMTPYMRMTC", 1500, true}, {"AMTDUETC", 1500, true}, {"DATEDUE", 1500}, {"IDINVC", 2500},
                     {"CNTPAYM", 1500}};
        break;
    default:
        // No such order: the view and the finder are made and dropped again, nothing is shown.
        l.show = false;
        break;
    }
    run(l, pSess, pRegistry, pWinXP);
}

void APFinder::FindAP_TaxClass(const Session& pSess, const QString& pRegistry, bool pWinXP, const QString& pAuthority,
                               bool pDocTax)
{
    LookUp l{QStringLiteral("clsVQ_APF.FindAP_TaxClass"), "TX0001", "TX"};
    // The class axis follows pDocTax: 1 with the customer caption, 2 with the item caption.
    l.suffix = (pDocTax ? QStringLiteral(" - Sage Accpac Customer Tax Classes for ")
                        : QStringLiteral(" - Sage Accpac Item Tax Classes for ")) +
               vb::Trim(pAuthority);
    l.filter = FT::allOf({FT::condition(QStringLiteral("AUTHORITY"), QStringLiteral("="), pAuthority),
                          QStringLiteral("CLASSTYPE = 1"),
                          pDocTax ? QStringLiteral("CLASSAXIS = 1") : QStringLiteral("CLASSAXIS = 2")});
    l.columns = {{"CLASS", 1100, true}, {"DESC", 2100}, {"EXEMPT", 1500}};
    run(l, pSess, pRegistry, pWinXP);
}

void APFinder::FindAP_TaxGroups(const Session& pSess, const QString& pRegistry, bool pWinXP, const QString&,
                                bool pDocTax)
{
    LookUp l{QStringLiteral("clsVQ_APF.FindAP_TaxGroups"), "TX0003", "TX"};
    l.suffix = QStringLiteral(" - Sage Accpac Tax Groups");
    l.filter = QStringLiteral("TTYPE=1");
    l.columns = {{"GROUPID", 1500},    {"DESC", 2100},       {"SRCCURN", 1500},    {"AUTHORITY1", 1500},
                 {"AUTHORITY2", 1500}, {"AUTHORITY3", 1500}, {"AUTHORITY4", 1500}, {"AUTHORITY5", 1500}};
    // Document-tax look-ups add the calculation method and last-maintained columns.
    if (pDocTax) l.columns.insert(l.columns.end(), {{"CALCMETHOD", 1900}, {"LASTMAINT", 1300}});
    run(l, pSess, pRegistry, pWinXP);
}

void APFinder::FindAP_Documents(const Session& pSess, const QString& pRegistry, bool pWinXP, const QString& pCustID,
                                std::int16_t pIndex)
{
    LookUp l{QStringLiteral("clsVQ_APF.FindAP_Documents"), "AR0036", "AR"};
    l.suffix = QStringLiteral(" - Sage Accpac Documents");
    l.filter = customerFilter(pCustID);
    // pIndex 1 leads with the PO number and 2 with the order number; any other value leads with
    // the document number. The nine columns appended below are the same in all three cases.
    if (pIndex == 1)
        l.columns = {{"IDCUSTPO", 1500}, {"IDINVC", 2200}, {"IDRMIT", 1500}, {"IDORDERNBR", 1700}};
    else if (pIndex == 2)
        l.columns = {{"IDORDERNBR", 1700}, {"IDINVC", 2200}, {"IDRMIT", 1500}, {"IDCUSTPO", 1500}};
    else
        l.columns = {{"IDINVC", 2200}, {"IDRMIT", 1500}, {"IDORDERNBR", 1700}, {"IDCUSTPO", 1500}};
    l.columns.insert(l.columns.end(), {{"DATEDUE", 1100},
                                       {"TRXTYPEID", 2300},
                                       {"TRXTYPETXT", 1400},
                                       {"DATEINVC", 1500},
                                       {"DATEDISC", 1500},
                                       {"AMTDUETC", 2200, true},
                                       {"AMTDISCTC", 2400, true},
                                       {"SWPAID", 900},
                                       {"IDPREPAID", 1600}});
    run(l, pSess, pRegistry, pWinXP);
}

void APFinder::FindAP_DocNum(const Session& pSess, const QString& pRegistry, bool pWinXP, const QString& pCustID)
{
    LookUp l{QStringLiteral("clsVQ_APF.FindAP_DocNum"), "AR0037", "AR"};
    l.suffix = QStringLiteral(" - Sage Accpac Document Sched. Payments");
    l.filter = customerFilter(pCustID);
    l.columns = {{"IDINVC", 2200},     {"CNTPAYM", 2000},    {"DATEDUE", 1500},    {"DATEDISC", 1500},
                 {"AMTDUETC", 1500},   {"AMTDSCRMTC", 1500}, {"AMTPYMRMTC", 1500}, {"TXTTRXTYPE", 1500},
                 {"DATEINVC", 1500}};
    // The document and the scheduled payment picked: a document has one row for each.
    l.results = 2;
    run(l, pSess, pRegistry, pWinXP);
}

void APFinder::FindAP_Accounts(const Session& pSess, const QString& pRegistry, bool pWinXP)
{
    LookUp l{QStringLiteral("clsVQ_APF.FindAP_Accounts"), "GL0001", "GL"};
    l.suffix = QStringLiteral(" - Sage Accpac Documents");
    l.columns = {{"ACCTFMTTD", 1500}, {"ACCTDESC", 2700}, {"ACTIVESW", 900}, {"ACCTTYPE", 1300},
                 {"ABRKID", 1400},    {"ALLOCSW", 1900},  {"QTYSW", 1500},   {"UOM", 1500}};
    // An empty third result field is set on the finder; the look-up still copies only its results
    // count.
    l.resultField3 = QString();
    run(l, pSess, pRegistry, pWinXP);
}

void APFinder::FindAP_DistributionCodes(const Session& pSess, const QString& pRegistry, bool pWinXP)
{
    LookUp l{QStringLiteral("clsVQ_APF.FindAP_DistributionCodes"), "AR0015", "AR"};
    l.suffix = QStringLiteral(" - Sage Accpac Documents");
    l.columns = {{"IDDIST", 1500},    {"TEXTDESC", 2700},  {"SWACTV", 900},
                 {"IDACCTREV", 1300}, {"IDACCTINV", 1400}, {"IDACCTCOGS", 1900}};
    // Three results are copied. The third comes from ResultField3 "3", set alongside the "0" and
    // "1" of the first two.
    l.results = 3;
    l.resultField3 = QStringLiteral("3");
    run(l, pSess, pRegistry, pWinXP);
}

}  // namespace vq::finder

/*
 * Shows the receipt-entry windows' look-ups. Each public function describes its view, caption
 * suffix, key order and columns in a FinderSetup. runFinder then opens the view, builds a
 * ProgramFinder with those columns, and lets the function's configure callback set the filter,
 * seed and company slot. It shows the finder and hands the trimmed pick to the function's own
 * callback. Results come back as an optional return value or as text put into a given line edit.
 * g_objFinder holds the finder from its creation until a normal close.
 */
#include "finder/entry/FinderWrappers.h"

#include "core/Globals.h"
#include "core/lookups/CustomerLookups.h"
#include "core/lookups/ErpAccess.h"
#include "core/program/ProgramInfo.h"
#include "core/settings/RegistryHelpers.h"
#include "finder/entry/EntryWindowTarget.h"
#include "finder/program/ProgramFinder.h"
#include "platform/runtime/VbConvert.h"
#include "platform/xapi/FilterText.h"

#include <QLineEdit>
#include <functional>
#include <vector>

namespace vq::core {

namespace FT = xapi::FilterText;
using finder::ProgramFinder;

namespace {

struct Column {
    // The ERP field name, read as Latin-1 text.
    const char* field;
    std::int32_t width;  // twips
    bool amount = false;  // shown as the entry windows' grids show amounts: "1,000.00", right-aligned
};

// One finder of the entry windows: the view, the caption's suffix, the key order and the columns
// (the multicurrency columns follow the others in a multicurrency company).
struct FinderSetup {
    // The routine's name, passed to erp::label for the error box.
    const char* routine;
    const char* viewId;
    const char* module;
    const char* suffix;
    // The key order passed to SetFinderView.
    std::int16_t order;
    std::vector<Column> columns;
    // Appended after the other columns only when the signed-on company is multicurrency.
    std::vector<Column> multicurrencyColumns = {};
};

// Column alignments of the finder's grid.
constexpr std::int16_t kLeftCentre = 1;
constexpr std::int16_t kRightCentre = 7;

// The two results of a pick, trimmed.
struct Pick {
    QString first;
    QString second;
};

// Shows `f` with the finder's own settings made by `configure`; a pick goes to `picked`, a close
// without a pick to `notPicked`. An error ends the finder in the ERP's error box and leaves
// g_objFinder holding the finder.
void runFinder(const FinderSetup& f, const std::function<void(ProgramFinder&)>& configure,
               const std::function<void(const Pick&)>& picked, const std::function<void()>& notPicked = {})
{
    // Columns are added before configure runs, and the result fields are set after it.
    // ResultField1 and ResultField2 therefore always end up "0" and "1", whatever configure sets.
    try {
        std::shared_ptr<xapi::View> view = erp::openView(QString::fromLatin1(f.viewId), QString::fromLatin1(f.module));
        auto finder = std::make_shared<ProgramFinder>();
        // The finder is published before anything else can throw, so after an error g_objFinder
        // still holds it.
        g_objFinder = finder;
        finder->FinderCaption = programName() + QStringLiteral(": ") + erp::session().company().name +
                                QString::fromLatin1(f.suffix);
        finder->SetFinderView(vqSession, view, QStringLiteral("ZZZZZZZZZZZZ"), f.order);
        // One counter numbers both column lists. AR0024's seven columns take 0 to 6, so CODECURN
        // becomes column 7 in a multicurrency company.
        std::int32_t col = 0;
        auto addColumn = [&](const Column& c) {
            const QString field = QString::fromLatin1(c.field);
            finder->AddFinderCol(field, col++, c.width, c.amount ? kRightCentre : kLeftCentre);
            // Amount columns are right-aligned and also named in AmountFields.
            if (c.amount) finder->AmountFields << field;
        };
        for (const Column& c : f.columns) addColumn(c);
        if (!f.multicurrencyColumns.empty() && erp::session().company().multicurrency)
            for (const Column& c : f.multicurrencyColumns) addColumn(c);
        configure(*finder);
        finder->ResultField1 = QStringLiteral("0");
        finder->ResultField2 = QStringLiteral("1");
        finder->ShowFinder();
        // A pick is recognised by a non-empty first result; both results are trimmed before the
        // callback sees them.
        if (!finder->FinderResult1.isEmpty()) picked(Pick{vb::Trim(finder->FinderResult1), vb::Trim(finder->FinderResult2)});
        else if (notPicked) notPicked();
        // After a normal close, the finder, the view and the global are released in that order.
        finder.reset();
        view.reset();
        g_objFinder.reset();
    } catch (const VbError& e) {
        // Only VbError is caught here; the error box gets the routine's label.
        ErrorACCPAC(e, erp::label(f.routine));
    }
}

// The configure callback for finders that need no settings of their own.
void noSettings(ProgramFinder&) {}

// The entry window that serves the company's AR version; error 91 when it is not open.
EntryWindowTarget& entryWindowInUse()
{
    // The window is chosen by g_strARVersion. When none is open, error 91 is raised, and runFinder
    // catches it when this runs inside configure.
    EntryWindowTarget* window = entryWindow(entryWindowKindFor(g_strARVersion));
    if (!window) throw VbError::standard(err::ObjectNotSet);
    return *window;
}

}  // namespace

// A pick that Get_SelectedCustomer does not accept answers none, the same as closing without a
// pick.
std::optional<CustomerRecord> FindAP_Customer(const QString& seed, std::int16_t seedMode, const QString& batchCurrency)
{
    std::optional<CustomerRecord> picked;
    const FinderSetup f{"FindAP_Customer", "AR0024", "AR", " - Sage Accpac Customers", 0,
                   {{"IDCUST", 1500}, {"TEXTSNAM", 1500}, {"IDGRP", 1500}, {"NAMECUST", 2000},
                    {"NAMECITY", 2000}, {"CODECTRY", 2000}, {"TEXTPHON1", 2000}},
                   {{"CODECURN", 1500}}};
    runFinder(
        f,
        [&](ProgramFinder& finder) {
            // The seed goes into the filter as one quoted value: it narrows the list, nothing else.
            if (seedMode == 1) {
                // For example, seed "AB" gives the condition like(IDCUST, "AB%").
                finder.FinderPrepare = FT::like(QStringLiteral("IDCUST"), seed + QLatin1Char('%'));
                finder.FinderDefault = 1;
            } else if (seedMode == 2) {
                // Mode 2 matches the seed anywhere in the name; for example, "AB" gives "%AB%".
                finder.FinderPrepare = FT::like(QStringLiteral("NAMECUST"), QLatin1Char('%') + seed + QLatin1Char('%'));
                finder.FinderDefault = 2;
            } else {
                finder.FinderDefault = 0;
            }
            finder.FinderSeed = seed;
        },
        [&](const Pick& pick) {
            CustomerRecord customer;
            if (Get_SelectedCustomer(pick.first, batchCurrency, customer)) picked = customer;
        });
    return picked;
}

std::optional<QString> FindAP_GLAccount()
{
    std::optional<QString> picked;
    // Key order 12 is passed to SetFinderView; the other finders use order 0.
    const FinderSetup f{"FindAP_GLAccount", "GL0001", "GL", " - Sage Accpac GL Accounts", 12,
                   {{"ACCTFMTTD", 1500}, {"ACCTDESC", 2000}, {"ACTIVESW", 1500}, {"ACCTTYPE", 2000}, {"ABRKID", 2000}}};
    runFinder(f, noSettings, [&](const Pick& pick) { picked = pick.first; });
    return picked;
}

std::optional<QString> FindAP_DistCode()
{
    std::optional<QString> picked;
    const FinderSetup f{"FindAP_DistCode", "AR0015", "AR", " - Sage Accpac Distribution Codes", 0,
                   {{"IDDIST", 1500}, {"TEXTDESC", 2000}, {"SWACTV", 1500}, {"IDACCTREV", 2000},
                    {"IDACCTINV", 2000}, {"IDACCTCOGS", 2000}}};
    runFinder(f, noSettings, [&](const Pick& pick) { picked = pick.first; });
    return picked;
}

void FindAP_BankCode(QLineEdit& target)
{
    const FinderSetup f{"FindAP_BankCode", "BK0001", "BK", " - Sage Accpac Bank Codes", 0,
                   {{"BANK", 1200}, {"NAME", 2500}, {"TRANSIT", 1500}, {"INACTIVE", 800}},
                   {{"CURNSTMT", 1700}, {"MULTICUR", 1100}}};
    runFinder(f, noSettings, [&](const Pick& pick) { target.setText(pick.first); });
}

void FindAP_BankCurrencyCode(QLineEdit& target, const QString& bankCode)
{
    const FinderSetup f{"FindAP_BankCurrencyCode", "BK0002", "BK", " - Sage Accpac Bank Currency Codes", 0,
                   {{"CURN", 1500}, {"RTYPCHK", 1500}, {"RTYPDEP", 1500}}};
    runFinder(
        f,
        [&](ProgramFinder& finder) {
            // Only the currencies of the trimmed bank code are listed.
            finder.FinderPrepare = FT::condition(QStringLiteral("BANK"), QStringLiteral("="), vb::Trim(bankCode));
        },
        [&](const Pick& pick) { target.setText(pick.first); });
}

std::optional<QString> FindAP_AdvanceCredit(const QString& customer)
{
    std::optional<QString> picked;
    const FinderSetup f{"FindAP_AdvanceCredit", "AR0036", "AR", " - Sage Accpac Advance Credits", 0,
                   {{"IDINVC", 1700}, {"TRXTYPETXT", 1400}, {"DATEINVC", 1400}, {"AMTDUETC", 1600, true},
                    {"IDCUSTPO", 1400}},
                   {{"CODECURN", 900}}};
    runFinder(
        f,
        [&](ProgramFinder& finder) {
            // The customer's documents whose current amount due is below zero.
            finder.FinderPrepare = FT::allOf(FT::condition(QStringLiteral("IDCUST"), QStringLiteral("="), vb::Trim(customer)),
                                             QStringLiteral("AMTDUETC < 0"));
        },
        [&](const Pick& pick) { picked = pick.first; });
    return picked;
}

std::optional<QString> FindAP_Batches(const QString& companySlot)
{
    std::optional<QString> picked;
    const FinderSetup f{"FindAP_Batches", "AR0041", "AR", " - Sage Accpac Open AR Receipt Batches", 0,
                   {{"CNTBTCH", 1500}, {"BATCHDESC", 2500}, {"BATCHTYPE", 1500}, {"BATCHSTAT", 1500},
                    {"IDBANK", 1500}, {"CNTENTER", 1500}, {"AMTENTER", 1500, true}}};
    runFinder(
        f,
        [&](ProgramFinder& finder) {
            finder.FinderDB = companySlot;
            const QString batchInfo = settingsKey() + QStringLiteral("\\Database") + vb::Trim(companySlot) +
                                      QStringLiteral("\\BatchInfo");
            // When the registry value is missing, the default "True" applies, and only open cash
            // batches are listed. Any value CBool reads as false adds batch statuses 3 and 7.
            const bool openOnly = vb::CBool(
                Get_RegValue(HKEY_LOCAL_MACHINE, batchInfo, QStringLiteral("Open"), QStringLiteral("True")));
            finder.FinderPrepare =
                openOnly ? QStringLiteral("BATCHSTAT = \"1\" AND CODEPYMTYP = \"CA\"")
                         : QStringLiteral("(BATCHSTAT = \"1\" OR BATCHSTAT = \"3\" OR BATCHSTAT = \"7\") AND CODEPYMTYP = \"CA\"");
        },
        [&](const Pick& pick) { picked = pick.first; });
    return picked;
}

void FindAP_BatchEntry(QLineEdit& target, const QString& batchNumber)
{
    const FinderSetup f{"FindAP_BatchEntry", "AR0042", "AR", " - Sage Accpac AR Batch Entries", 0,
                   {{"CNTITEM", 1200}, {"RMITTYPE", 2000}, {"IDCUST", 1500}, {"DATERMIT", 1500},
                    {"AMTRMIT", 2000, true}, {"IDRMIT", 2000}, {"TEXTRMIT", 2500}}};
    runFinder(
        f,
        [&](ProgramFinder& finder) {
            // The filter uses the batch number as given, without trimming.
            finder.FinderPrepare = FT::condition(QStringLiteral("CNTBTCH"), QStringLiteral("="), batchNumber);
            finder.FinderBatchNum = batchNumber;
            // The batch header is positioned by the batch-list choice of the company the entry
            // window was opened for.
            finder.FinderDB = entryWindowInUse().companySlot();
        },
        [&](const Pick& pick) { target.setText(pick.first); });
}

}  // namespace vq::core

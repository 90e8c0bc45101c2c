#include "finder/program/ProgramFinder.h"

#include "core/Globals.h"
#include "core/program/ProgramInfo.h"
#include "core/settings/RegistryHelpers.h"
#include "core/utilities/TextUtilities.h"
#include "core/utilities/WindowUtilities.h"
#include "finder/program/ProgramFinderDialog.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/xapi/FilterText.h"
#include "platform/xapi/Session.h"

#include <QGuiApplication>

namespace vq::finder {

namespace FT = xapi::FilterText;

namespace {

const QString kBlankLine = QStringLiteral("\r\n\n");
const QString kErrorTitle = QStringLiteral("Sage Accpac Finder Error");
// Boxes shown for the ERP's pending errors before the rest are left out.
constexpr int kShownErrors = 6;

QString errorText(const QString& head, const QString& procedure)
{
    return head + kBlankLine + QStringLiteral("In Procedure: Finder.") + procedure + QLatin1Char('.') + kBlankLine +
           QStringLiteral("Please contact Sorbex if the error occurs frequently.");
}

}  // namespace

ProgramFinder::ProgramFinder()
{
    step(QStringLiteral("Class_Initialize"), [&] { myFinderForm(); });
}

std::unique_ptr<FinderDialog> ProgramFinder::createDialog() { return std::make_unique<ProgramFinderDialog>(); }

// --- errors -----------------------------------------------------------------------------------------

void ProgramFinder::reportError(const QString& procedure, const VbError& error) { Show_FinderErrors(procedure, error); }

void ProgramFinder::Show_FinderErrors(const QString& procedure, const VbError& error)
{
    // The program's session holds the ERP's errors, whichever session the finder was lent.
    xapi::Errors* errors = core::vqSession ? &core::vqSession->errors() : nullptr;
    if (!errors || errors->count() <= 0) {
        ui::MsgBox(errorText(QString::number(error.number()) + QStringLiteral("; ") + error.description(), procedure),
                   ui::style::OKOnly, kErrorTitle);
        return;
    }
    for (int i = 0; i < errors->count(); ++i) {
        ui::MsgBox(errorText(errors->item(i).description, procedure), ui::style::OKOnly, kErrorTitle);
        if (i + 1 == kShownErrors && errors->count() > kShownErrors) {
            ui::MsgBox(QStringLiteral("Remaining errors will not be shown due to size of error stack!"),
                       ui::style::OKOnly, programName());
            break;
        }
    }
    errors->clear();
}

// --- where the program's finder differs from the engine --------------------------------------------

void ProgramFinder::resetView() { view().init(); }

std::shared_ptr<xapi::View> ProgramFinder::composedSetFor(const std::shared_ptr<xapi::View>& v)
{
    const QString id = v ? v->viewId() : QString();
    if (id == QLatin1String("AR0042")) return FinderEngine::composedSetFor(v);
    if (id == QLatin1String("BK0002")) {
        // The caller's view tells only which view to browse: the finder browses its own.
        auto banks = openForSet("BK0001", "BK");
        auto currencies = openForSet("BK0002", "BK");
        banks->compose({currencies, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
        currencies->compose({banks, nullptr, nullptr, nullptr});
        return currencies;
    }
    return v;
}

void ProgramFinder::fitRows(std::int64_t widthSum)
{
    // At the dialog's first size twelve rows, or eleven above the grid's own horizontal scroll
    // bar when the columns are wider than the grid shows; a dialog made larger shows as many
    // more rows as its grid has room for.
    constexpr int kFirstGridWidth = 9015;
    constexpr int kFirstGridHeight = 3135;
    const int wider = std::max(0, grid().Width() - kFirstGridWidth);
    const int taller = std::max(0, grid().Height() - kFirstGridHeight);
    FillRows = (FinderCols.size() == 1 || widthSum < 9720 + wider ? 12 : 11) + taller / controls::FlexGridModel::DefaultRowHeight;
    myFinderForm().setScrollBarHeight(3145 + taller);
}

void ProgramFinder::beforeFirstFill()
{
    if (view().viewId() != QLatin1String("AR0042")) {
        FinderEngine::beforeFirstFill();
        return;
    }
    // The entries of the current batch, when the company's batch-list choice lists that batch.
    const QString batchInfo = core::settingsKey() + QStringLiteral("\\Database") + FinderDB + QStringLiteral("\\BatchInfo");
    const bool openOnly = vb::CBool(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, batchInfo, QStringLiteral("Open"),
                                                       QStringLiteral("True")));
    const QString listed = openOnly ? QStringLiteral("BATCHSTAT=1 AND CODEPYMTYP=CA")
                                    : QStringLiteral("(BATCHSTAT=1 OR BATCHSTAT=3 OR BATCHSTAT=7) AND CODEPYMTYP=CA");
    std::shared_ptr<xapi::View> batches = composedView(QStringLiteral("AR0041"));
    if (!batches) throw VbError::standard(err::ObjectNotSet);
    batches->browse(FT::allOf(listed, FT::condition(QStringLiteral("CNTBTCH"), QStringLiteral("="), FinderBatchNum)),
                    true);
    batches->fetch();
}

QString ProgramFinder::Get_FieldText(const FinderColumn& column)
{
    if (!AmountFields.contains(column.FieldName)) return FinderEngine::Get_FieldText(column);
    return core::Format_Decimals(view().field(column.FieldName).value().toDecimal(), 2);
}

void ProgramFinder::bottomAfterFirstFill(int filled, bool lastFetchRead)
{
    // A full page looks one record further: without one, the page reaches the end.
    bool more = lastFetchRead;
    if (more && filled == FillRows) more = view().fetch();
    if (!more) BottomKey = LastShownKey;
}

// --- showing ------------------------------------------------------------------------------------------

void ProgramFinder::PrepareFinder(const QString& filter, const QString& textboxStartingValue,
                                  std::int16_t ColNumOfOrderKey)
{
    PrepareFinderWith(filter, textboxStartingValue, ColNumOfOrderKey);
}

void ProgramFinder::ShowFinder()
{
    const QString procedure = QStringLiteral("ShowFinder");
    step(procedure, [&] { core::Set_ButtonStyle(myFinderForm()); });
    step(procedure, [&] { myFinderForm().setWindowIcon(QGuiApplication::windowIcon()); });
    step(procedure, [&] { myFinderForm().setWindowTitle(FinderCaption); });
    // The first page is filled before the dialog shows, by the finder the running look-up holds.
    step(procedure, [&] {
        if (!core::g_objFinder) throw VbError::standard(err::ObjectNotSet);
        core::g_objFinder->PrepareFinder(FinderPrepare, QString(), 0);
    });
    step(procedure, [&] { ui::showModal(myFinderForm()); });
    step(procedure, [&] {
        if (FinderSession) FinderSession->errors().clear();
    });
    dropFinderForm();
}

}  // namespace vq::finder

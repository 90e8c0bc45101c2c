/*
 * Lets the clerk pick the receipts' printer from the installed ones or use the default printer,
 * and stores the choice under the Printer settings section in HKEY_LOCAL_MACHINE. The constructor
 * fills the list with signals blocked, then loads the stored setting. Picks in the list go through
 * lstNames_Click, which makes the printer current at once; the check box goes through
 * chkDefault_Click. Save_PrinterSetting runs on OK only and writes one of three outcomes: the
 * default printer, the stored printer kept as it was, or the program's current printer.
 */
#include "printing/frmPrinter.h"

#include "core/settings/RegistryHelpers.h"
#include "core/utilities/WindowUtilities.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/report/Printers.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"
#include "printing/DialogParts.h"

namespace vq::printing {

namespace {

QString printerSection()
{
    return core::settingsSection(QStringLiteral("Printer"));
}

QString readSetting(const char* name, const QString& fallback)
{
    return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, printerSection(), QLatin1String(name), fallback);
}

void saveSetting(const char* name, const QString& text)
{
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, printerSection(), QLatin1String(name), text);
}

// "Default" as a truth value; a text that is none counts as the default printer.
bool storedDefault()
{
    try {
        return vb::CBool(readSetting("Default", QStringLiteral("True")));
    } catch (const VbError&) {
        return true;
    }
}

}  // namespace

frmPrinter::frmPrinter(QWidget* owner) : QDialog(owner)
{
    setFixedDialog(*this, QStringLiteral("frmPrinter"), QStringLiteral("Select Printer"), 4830, 3030);
    lblCurrent = makeLabel(this, QStringLiteral("lblCurrent"), QStringLiteral("Current Printer"), 120, 165);
    lblPrinter = new QLabel(this);
    lblPrinter->setObjectName(QStringLiteral("lblPrinter"));
    lblPrinter->setFrameStyle(QFrame::Box | QFrame::Plain);
    controls::setTwipsGeometry(*lblPrinter, 1560, 120, 3135, 315);
    lblInfo = makeLabel(this, QStringLiteral("lblInfo"), QStringLiteral("Select a Printer to print out the Receipts."),
                        120, 600);
    lstNames = new QListWidget(this);
    lstNames->setObjectName(QStringLiteral("lstNames"));
    lstNames->setSelectionMode(QAbstractItemView::SingleSelection);
    controls::setTwipsGeometry(*lstNames, 120, 840, 4575, 1230);
    chkDefault = new QCheckBox(QStringLiteral("Use the Default Printer"), this);
    chkDefault->setObjectName(QStringLiteral("chkDefault"));
    controls::setTwipsGeometry(*chkDefault, 120, 2160, 3375, 255);
    twbOK = makeButton(this, QStringLiteral("twbOK"), QStringLiteral("O&K"), kAcceptAccent, 2640, 2520);
    twbClose = makeButton(this, QStringLiteral("twbClose"), QStringLiteral("&Close"), kCloseAccent, 3720, 2520);
    twbClose->setToolTip(QStringLiteral("Close the form"));

    connect(chkDefault, &QCheckBox::toggled, this, [this] { chkDefault_Click(); });
    // A pick is a selected entry (a click, or the arrow keys and the space bar): the current row
    // that the list takes by itself when it gets the focus is no pick.
    connect(lstNames, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> picked = lstNames->selectedItems();
        lstNames_Click(picked.isEmpty() ? -1 : lstNames->row(picked.first()));
    });
    connect(twbOK, &controls::ArrowButton::Click, this, [this] {
        Save_PrinterSetting();
        accept();
    });
    connect(twbClose, &controls::ArrowButton::Click, this, [this] { reject(); });

    core::Set_ButtonStyle(*this);
    Load_Printers();
    Load_PrinterSetting();
}

void frmPrinter::Load_Printers()
{
    // Blocked so that filling the list emits no selection change and so counts as no pick;
    // afterwards no row is current.
    const QSignalBlocker quiet(lstNames);
    for (const report::PrinterInfo& printer : report::installedPrinters()) lstNames->addItem(printer.deviceName);
    lstNames->setCurrentRow(-1);
}

void frmPrinter::Load_PrinterSetting()
{
    chkDefault->setChecked(storedDefault());
    const QString name = readSetting("Name", QString());
    // A blank stored name leaves the label as chkDefault_Click set it, " Default Printer" when the
    // box was just checked.
    if (!vb::Trim(name).isEmpty()) lblPrinter->setText(QLatin1Char(' ') + name);
    // Kept empty while the default printer is in use, so unchecking the box without a pick later
    // saves the current printer.
    m_strStoredName = chkDefault->isChecked() ? QString() : vb::Trim(name);
}

void frmPrinter::chkDefault_Click()
{
    if (chkDefault->isChecked()) {
        lblPrinter->setText(QStringLiteral(" Default Printer"));
        lstNames->setCurrentRow(-1);
        // Clearing the selection emits itemSelectionChanged, which reaches lstNames_Click with -1
        // and does nothing.
        lstNames->clearSelection();
    } else {
        lblPrinter->clear();
    }
}

void frmPrinter::lstNames_Click(int row)
{
    if (row < 0) return;
    // The printers are listed again and matched to the list by row position; a row past the end is
    // ignored.
    const QList<report::PrinterInfo> printers = report::installedPrinters();
    if (row >= printers.size()) return;
    // Unchecking emits toggled, and chkDefault_Click clears the label before the printer's name is
    // written below.
    chkDefault->setChecked(false);
    // Made current before OK, so Close does not undo it.
    report::setCurrentPrinter(printers[row]);
    m_bolPicked = true;
    lblPrinter->setText(printers[row].deviceName);
}

void frmPrinter::Save_PrinterSetting()
{
    if (chkDefault->isChecked()) {
        saveSetting("Default", QStringLiteral("True"));
        saveSetting("Driver", QString());
        saveSetting("Name", QString());
        saveSetting("Port", QString());
        return;
    }
    // Without a pick the label still shows the stored printer: that one stays stored, rather
    // than the program's current printer, which may be another one.
    if (!m_bolPicked && !m_strStoredName.isEmpty()) {
        saveSetting("Default", QStringLiteral("False"));
        return;
    }
    // Reached after a pick, or with no stored printer and no pick.
    const report::PrinterInfo printer = report::currentPrinter();
    saveSetting("Default", QStringLiteral("False"));
    saveSetting("Driver", printer.driverName);
    saveSetting("Name", printer.deviceName);
    saveSetting("Port", printer.port);
}

}  // namespace vq::printing

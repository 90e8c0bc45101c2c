// The printer selection dialog: what it shows from the stored settings and what OK and Close
// store.

#include "DialogTestSupport.h"
#include "platform/ui/Modal.h"
#include "printing/frmPrinter.h"

#include <QApplication>
#include <QtTest/QTest>
#include <functional>

using namespace vq;
using namespace vq::test;
using printing::frmPrinter;

namespace {

// The settings section and the four values of the stored printer; each expected string below is
// these four values in this order, joined by "|".
const QString kPrinter = QStringLiteral("Printer");
const QStringList kValues = {QStringLiteral("Default"), QStringLiteral("Driver"), QStringLiteral("Name"),
                             QStringLiteral("Port")};

class PrinterDialog : public WithPrinters {
protected:
    QString storedPrinter() { return storedValues(kPrinter, kValues); }
    // Finds the row whose text is exactly `name`, or -1 when no row has it; `pick` passes that row
    // on, so an unknown name leaves the list with no current row.
    static int listRow(const QString& name, frmPrinter& dialog)
    {
        for (int i = 0; i < dialog.lstNames->count(); ++i)
            if (dialog.lstNames->item(i)->text() == name) return i;
        return -1;
    }
    static void pick(frmPrinter& dialog, const QString& name) { dialog.lstNames->setCurrentRow(listRow(name, dialog)); }
};

// With Default stored as True, the list holds the two installed printers and then the PDF printer,
// nothing is selected, and the label reads " Default Printer" with its leading space; OK then
// stores True and leaves Driver, Name and Port empty.
TEST_F(PrinterDialog, FirstOpeningShowsTheDefaultPrinterAndOkStoresIt)
{
    store(kPrinter, QStringLiteral("Default"), QStringLiteral("True"));
    frmPrinter dialog;
    QStringList names;
    for (int i = 0; i < dialog.lstNames->count(); ++i) names << dialog.lstNames->item(i)->text();
    EXPECT_EQ(names, (QStringList{front.deviceName, back.deviceName, report::pdfPrinter().deviceName}));
    EXPECT_TRUE(dialog.chkDefault->isChecked());
    EXPECT_EQ(dialog.lblPrinter->text(), QStringLiteral(" Default Printer"));
    EXPECT_TRUE(dialog.lstNames->selectedItems().isEmpty());
    EXPECT_EQ(dialog.twbClose->toolTip(), QStringLiteral("Close the form"));

    dialog.twbOK->click();
    EXPECT_EQ(storedPrinter(), QStringLiteral("True|||"));
}

// A pick clears the Default box and makes the picked printer current at once, before OK; the label
// then shows the bare device name, with no leading space.
TEST_F(PrinterDialog, PickingAPrinterStoresItAndMakesItCurrent)
{
    frmPrinter dialog;
    pick(dialog, front.deviceName);
    EXPECT_FALSE(dialog.chkDefault->isChecked());
    EXPECT_EQ(dialog.lblPrinter->text(), front.deviceName);
    EXPECT_EQ(report::currentPrinter(), front);

    dialog.twbOK->click();
    EXPECT_EQ(storedPrinter(), QStringLiteral("False|HP LaserJet|Front Desk|CUPS:Front Desk"));
}

// Clearing the box without a pick empties the label, and OK stores the current printer, which is
// Back Office, the provider's default.
TEST_F(PrinterDialog, ClearingTheBoxWithoutAPickStoresTheCurrentPrinter)
{
    frmPrinter dialog;
    dialog.chkDefault->setChecked(false);
    EXPECT_EQ(dialog.lblPrinter->text(), QString());
    dialog.twbOK->click();
    EXPECT_EQ(storedPrinter(), QStringLiteral("False|Brother HL|Back Office|CUPS:Back Office"));
}

// Ticking the box after a pick clears the selection and stores the default, yet the printer picked
// before stays current.
TEST_F(PrinterDialog, TickingTheBoxAfterAPickStoresTheDefaultAndKeepsTheCurrentPrinter)
{
    frmPrinter dialog;
    pick(dialog, front.deviceName);
    dialog.chkDefault->setChecked(true);
    EXPECT_TRUE(dialog.lstNames->selectedItems().isEmpty());
    EXPECT_EQ(dialog.lblPrinter->text(), QStringLiteral(" Default Printer"));
    dialog.twbOK->click();
    EXPECT_EQ(storedPrinter(), QStringLiteral("True|||"));
    EXPECT_EQ(report::currentPrinter(), front);
}

// The inner scope destroys the first dialog before the provider is set again, which makes the
// provider's default printer, Back Office, current once more.
TEST_F(PrinterDialog, ReopeningKeepsTheStoredPrinterUntilAnotherIsPicked)
{
    {
        frmPrinter dialog;
        pick(dialog, front.deviceName);
        dialog.twbOK->click();
    }
    // A new run: the program's current printer is the system default again.
    report::setPrinterProvider(&printers);
    ASSERT_EQ(report::currentPrinter(), back);

    frmPrinter reopened;
    EXPECT_FALSE(reopened.chkDefault->isChecked());
    // A reopened dialog shows the stored printer with a leading space and selects nothing, so OK
    // stores the same values again.
    EXPECT_EQ(reopened.lblPrinter->text(), QStringLiteral(" Front Desk"));
    EXPECT_TRUE(reopened.lstNames->selectedItems().isEmpty());
    reopened.twbOK->click();
    EXPECT_EQ(storedPrinter(), QStringLiteral("False|HP LaserJet|Front Desk|CUPS:Front Desk"));

    frmPrinter third;
    pick(third, report::pdfPrinter().deviceName);
    third.twbOK->click();
    const report::PrinterInfo pdf = report::pdfPrinter();
    EXPECT_EQ(storedPrinter(), QStringLiteral("False|%1|%2|%3").arg(pdf.driverName, pdf.deviceName, pdf.port));
}

// The Close button and the close box each leave the stored values as they were, even after a pick.
TEST_F(PrinterDialog, CloseAndTheCloseBoxStoreNothing)
{
    store(kPrinter, QStringLiteral("Default"), QStringLiteral("True"));
    const QString before = storedPrinter();
    {
        frmPrinter dialog;
        pick(dialog, front.deviceName);
        dialog.twbClose->click();
        EXPECT_FALSE(dialog.isVisible());
    }
    // The script runs once the modal dialog is up; `close()` stands for the window's close box.
    ui::queueModalScript([this](QWidget& w) {
        auto& dialog = static_cast<frmPrinter&>(w);
        pick(dialog, back.deviceName);
        dialog.close();
    });
    frmPrinter modal;
    ui::showModal(modal);
    EXPECT_EQ(storedPrinter(), before);
}

}  // namespace

namespace {

// The dialog shown as F2 shows it, with the clerk's keys and clicks: the focus that moves into
// the list (Tab) picks nothing, so OK stores what was stored.
class PrinterDialogShown : public PrinterDialog {
protected:
    // Shows the dialog modally; `clerk` runs once it is up, with the list focused by Tab.
    void showAndFocusList(const std::function<void(frmPrinter&)>& clerk)
    {
        // Set only once the script has run, so a dialog that never came up fails the test.
        bool ran = false;
        ui::queueModalScript([&](QWidget& w) {
            auto& dialog = static_cast<frmPrinter&>(w);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            // Presses Tab at most six times until the list has the focus; while no widget has the
            // focus, the key goes to the dialog itself.
            for (int i = 0; i < 6 && QApplication::focusWidget() != dialog.lstNames; ++i)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), dialog.lstNames);
            clerk(dialog);
            ran = true;
            // OK is clicked only when the clerk's steps have left the dialog open.
            if (dialog.isVisible()) QTest::mouseClick(dialog.twbOK, Qt::LeftButton);
        });
        frmPrinter dialog;
        ui::showModal(dialog);
        EXPECT_TRUE(ran);
    }
};

TEST_F(PrinterDialogShown, AFreshMachineKeepsTheDefaultPrinterWhenTheListGetsTheFocus)
{
    // With no printer installed, the PDF printer is the only row and ends up as the current
    // printer.
    report::FakePrinters none;  // no printer installed: the list holds only the PDF printer
    report::setPrinterProvider(&none);
    store(kPrinter, QStringLiteral("Default"), QStringLiteral("True"));
    for (const char* value : {"Driver", "Name", "Port"}) store(kPrinter, QLatin1String(value), QString());
    showAndFocusList([](frmPrinter& dialog) {
        EXPECT_TRUE(dialog.chkDefault->isChecked());
        EXPECT_EQ(dialog.lblPrinter->text(), QStringLiteral(" Default Printer"));
        EXPECT_TRUE(dialog.lstNames->selectedItems().isEmpty());
    });
    EXPECT_EQ(storedPrinter(), QStringLiteral("True|||"));
    EXPECT_EQ(report::currentPrinter(), report::pdfPrinter());
}

TEST_F(PrinterDialogShown, TwoPrintersAndAStoredChoiceStayAsTheyAreUntilTheClerkPicks)
{
    // The stored choice (Back Office) differs from the current printer (Front Desk); the label
    // follows the stored one.
    store(kPrinter, QStringLiteral("Default"), QStringLiteral("False"));
    store(kPrinter, QStringLiteral("Driver"), back.driverName);
    store(kPrinter, QStringLiteral("Name"), back.deviceName);
    store(kPrinter, QStringLiteral("Port"), back.port);
    report::setCurrentPrinter(front);
    const QString stored = storedPrinter();
    showAndFocusList([](frmPrinter& dialog) {
        EXPECT_FALSE(dialog.chkDefault->isChecked());
        EXPECT_EQ(dialog.lblPrinter->text(), QStringLiteral(" Back Office"));
        EXPECT_TRUE(dialog.lstNames->selectedItems().isEmpty());
    });
    EXPECT_EQ(storedPrinter(), stored);

    // A pick with the keys is a pick: the arrow key selects, OK stores it.
    QString picked;
    // The Down key selects a row and sets the label to it; OK then stores the driver, name and
    // port of the printer found under that name.
    showAndFocusList([&](frmPrinter& dialog) {
        QTest::keyClick(dialog.lstNames, Qt::Key_Down);
        ASSERT_EQ(dialog.lstNames->selectedItems().size(), 1);
        picked = dialog.lstNames->selectedItems().first()->text();
        EXPECT_EQ(dialog.lblPrinter->text(), picked);
    });
    const auto printer = report::findPrinter(picked);
    ASSERT_TRUE(printer);
    EXPECT_EQ(storedPrinter(), QStringLiteral("False|%1|%2|%3").arg(printer->driverName, printer->deviceName, printer->port));
}

}  // namespace

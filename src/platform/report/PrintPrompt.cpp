/*
 * Builds and runs the modal print dialog: a printer list from installedPrinters, a copies box and
 * a page range, with a note when the print service gave trouble. The dialog owns every widget it
 * creates, so all of them go when it leaves scope. On OK the chosen index maps back into the same
 * printers list, and the page range is put in order before it is returned.
 */
#include "platform/report/PrintPrompt.h"

#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace vq::report {

std::optional<PrintChoice> askPrintOptions(const PrinterInfo& preselected, int pageCount, int copies)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Print"));
    auto* form = new QFormLayout(&dialog);
    auto* printer = new QComboBox(&dialog);
    printer->setObjectName(QStringLiteral("cboPrinter"));
    const QList<PrinterInfo> printers = installedPrinters();
    for (const PrinterInfo& p : printers) printer->addItem(p.deviceName);
    // A preselected printer that is not in the list gives indexOf -1, so the first entry is chosen
    // instead.
    printer->setCurrentIndex(std::max(0, int(printers.indexOf(preselected))));
    auto* count = new QSpinBox(&dialog);
    count->setObjectName(QStringLiteral("spnCopies"));
    count->setRange(1, 99);
    // QSpinBox clamps to its range: a copies of 0 shows as 1, and 150 shows as 99.
    count->setValue(copies);
    auto* from = new QSpinBox(&dialog);
    from->setObjectName(QStringLiteral("spnFromPage"));
    // A page count of 0 still gives the range 1 to 1.
    from->setRange(1, std::max(1, pageCount));
    auto* to = new QSpinBox(&dialog);
    to->setObjectName(QStringLiteral("spnToPage"));
    to->setRange(1, std::max(1, pageCount));
    to->setValue(std::max(1, pageCount));
    form->addRow(QStringLiteral("Printer:"), printer);
    // Without an answer from the print service only the PDF printer is listed: the box says why.
    if (const QString trouble = printServiceTrouble(); !trouble.isEmpty()) {
        auto* why = new QLabel(QStringLiteral("No printer could be reached: %1. Only the PDF printer can print.").arg(trouble),
                               &dialog);
        why->setObjectName(QStringLiteral("lblPrinterTrouble"));
        why->setWordWrap(true);
        form->addRow(why);
    }
    form->addRow(QStringLiteral("Copies:"), count);
    form->addRow(QStringLiteral("From page:"), from);
    form->addRow(QStringLiteral("To page:"), to);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);

    if (ui::showModal(dialog) != QDialog::Accepted || printer->currentIndex() < 0) return std::nullopt;
    PrintChoice choice;
    choice.printer = printers[printer->currentIndex()];
    choice.copies = count->value();
    // From 5 and to 2 is taken as pages 2 to 5, so the order the user gave the ends in does not
    // matter.
    choice.fromPage = std::min(from->value(), to->value());
    choice.toPage = std::max(from->value(), to->value());
    return choice;
}

}  // namespace vq::report

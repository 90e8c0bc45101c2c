/*
 * Words what became of printed receipts: a job's fate (printed, waiting, printer stopped, job
 * stopped, given up, unknown) becomes a sentence that carries the queue's reasons in brackets, and
 * a PDF fallback becomes a status text plus a box listing the files. tellDelivered chooses among
 * these for one receipt: a file together with an unreachable reason means the fallback, a file
 * alone means a plain PDF print, and otherwise the job is followed to its end and its fate is
 * worded. Boxes are shown only after pending input is served, so keys typed during the print do
 * not answer them.
 */
#include "printing/DeliveryText.h"

#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QDir>

namespace vq::printing::frame {

namespace {

using State = report::JobFate::State;

const QString kCrLf = QStringLiteral("\r\n");

// " (paused)", or nothing when the queue gave no reason.
QString inBrackets(const QString& reasons)
{
    // For example, "paused" becomes " (paused)".
    return reasons.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reasons);
}

// " (reasons)", or that the service gave none: a job it stopped does not wait for anything.
QString stoppedWhy(const QString& reasons)
{
    // A stopped job waits for nothing, so an empty reason is still worded, and the clerk learns
    // the job must be printed again.
    return reasons.isEmpty() ? QStringLiteral(" without saying why") : inBrackets(reasons);
}

QString receipts(int count)
{
    // For example, 1 gives "1 receipt" and 5 gives "5 receipts".
    return count == 1 ? QStringLiteral("1 receipt") : QStringLiteral("%1 receipts").arg(count);
}

// Why the print service could not tell what became of a job.
QString unknownWhy(const report::JobFate& fate)
{
    // The service's own reasons come first; the fixed text is used only when it gave none.
    return fate.reasons.isEmpty() ? QStringLiteral("the print service (CUPS) does not answer") : fate.reasons;
}

}  // namespace

void serveInputGivenMeanwhile()
{
    QCoreApplication::processEvents();
}

void showAfterPrint(const QString& text, int style, const QString& title)
{
    // Serving the input first keeps keys typed during the print from answering this box.
    serveInputGivenMeanwhile();
    ui::MsgBox(text, style, title);
}

QString receiptSentText(const QString& receipt, const QString& printer, const report::JobFate& fate)
{
    const QString sent = receipt + QStringLiteral(" sent to ") + printer;
    const QString why = inBrackets(fate.reasons);
    switch (fate.state) {
    // A printed job is told by its printer alone, without the receipt's name.
    case State::Printed: return QStringLiteral("Printed on ") + printer;
    case State::Waiting: return sent + QStringLiteral(": not printed yet, it waits in the printer's queue%1").arg(why);
    case State::Stopped:
        return sent + QStringLiteral(", but the printer is stopped%1: it prints once the printer is started again").arg(why);
    case State::JobStopped:
        return sent + QStringLiteral(", but the print service stopped its job%1: it does not print by itself; print it "
                                     "again, on another printer if this one cannot print")
                          .arg(stoppedWhy(fate.reasons));
    case State::Lost: return sent + QStringLiteral(", but the print service gave its job up%1: it was not printed").arg(why);
    case State::Unknown: return sent + QStringLiteral("; whether it printed is not known: %1").arg(unknownWhy(fate));
    }
    // Reached only for a state outside the cases above.
    return sent;
}

QString batchSentText(int count, const QString& printer, const report::JobFate& fate)
{
    // Printed is checked before the count, so one printed receipt reads "Printed 1 receipt on
    // Front".
    if (fate.state == State::Printed) return QStringLiteral("Printed %1 on %2").arg(receipts(count), printer);
    // One receipt is told as one.
    if (count == 1) return receiptSentText(receipts(count), printer, fate);
    const QString sent = receipts(count) + QStringLiteral(" sent to ") + printer;
    const QString why = inBrackets(fate.reasons);
    switch (fate.state) {
    case State::Printed: break;
    case State::Waiting: return sent + QStringLiteral(": they wait in the printer's queue%1, not printed yet").arg(why);
    case State::Stopped:
        return sent + QStringLiteral(", but the printer is stopped%1: they print once the printer is started again").arg(why);
    case State::JobStopped:
        return sent + QStringLiteral(", but the print service stopped their jobs%1: they do not print by themselves; print "
                                     "them again, on another printer if this one cannot print")
                          .arg(stoppedWhy(fate.reasons));
    case State::Lost: return sent + QStringLiteral(", but the print service gave their jobs up%1: they were not printed").arg(why);
    case State::Unknown: return sent + QStringLiteral("; whether they printed is not known: %1").arg(unknownWhy(fate));
    }
    return sent;
}

QString writtenInsteadText(const QString& what, const QString& place, bool /*batch*/, int count)
{
    // The verb follows the count ("was" for 1, "were" otherwise); the batch flag plays no part
    // here.
    return QStringLiteral("No printer could be reached: %1 %2 written to %3")
        .arg(what, count == 1 ? QStringLiteral("was") : QStringLiteral("were"), QDir::toNativeSeparators(place));
}

void showWrittenInstead(const QString& what, const QString& unreachable, const QString& place, bool batch,
                        const QStringList& files, int count)
{
    QString because = unreachable;
    // The reason starts a sentence after "No printer could be reached. ", so its first letter is
    // raised.
    if (!because.isEmpty()) because[0] = because[0].toUpper();
    const QString written = !batch       ? QStringLiteral(" was written to the PDF file")
                             : count == 1 ? QStringLiteral(" was written to a PDF file in the folder")
                                          : QStringLiteral(" were written to PDF files in the folder");
    QString text = QStringLiteral("No printer could be reached. ") + because + QLatin1Char('.') + kCrLf + kCrLf + what + written +
                   kCrLf + QDir::toNativeSeparators(place);
    // The file names follow the folder after a colon, one per line.
    if (!files.isEmpty()) text += QLatin1Char(':') + kCrLf + files.join(kCrLf);
    showAfterPrint(text, ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("No Printer Reached"));
}

QString tellDelivered(const QString& receipt, const report::Report::Delivery& delivery)
{
    // A file written because the printer could not be reached is said both in a box and on the
    // status line.
    if (!delivery.file.isEmpty() && !delivery.unreachable.isEmpty()) {
        showWrittenInstead(receipt, delivery.unreachable, delivery.file, false);
        return writtenInsteadText(receipt, delivery.file, false);
    }
    // A file with no unreachable reason means the PDF printer was the printer chosen.
    if (!delivery.file.isEmpty()) return QStringLiteral("Printed to ") + QDir::toNativeSeparators(delivery.file);
    // When the job was not taken, or following it returns no fate, this default-built fate is what
    // gets worded.
    report::JobFate fate;
    if (delivery.job.taken()) {
        const std::vector<report::JobFate> fates = report::followJobs({delivery.job});
        if (!fates.empty()) fate = fates.front();
    }
    return receiptSentText(receipt, delivery.printer.deviceName, fate);
}

}  // namespace vq::printing::frame

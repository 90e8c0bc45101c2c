#include "printing/DeliveryText.h"

#include "platform/ui/MessageBox.h"

#include <QDir>

namespace vq::printing::frame {

namespace {

using State = report::QueueReport::State;

const QString kCrLf = QStringLiteral("\r\n");

// " (paused)", or nothing when the queue gave no reason.
QString inBrackets(const QString& reasons)
{
    return reasons.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reasons);
}

QString receipts(int count)
{
    return count == 1 ? QStringLiteral("1 receipt") : QStringLiteral("%1 receipts").arg(count);
}

}  // namespace

QString receiptSentText(const QString& receipt, const QString& printer, const report::QueueReport& queue)
{
    const QString sent = receipt + QStringLiteral(" sent to ") + printer;
    const QString why = inBrackets(queue.reasons);
    switch (queue.state) {
    case State::Printed: return QStringLiteral("Printed on ") + printer;
    case State::Waiting: return sent + QStringLiteral(": not printed yet, it waits in the printer's queue%1").arg(why);
    case State::Stopped:
        return sent + QStringLiteral(", but the printer is stopped%1: it prints once the printer is started again").arg(why);
    case State::Abandoned: return sent + QStringLiteral(", but the printer's queue gave it up%1: it was not printed").arg(why);
    case State::ServiceSilent:
        return sent + QStringLiteral("; whether it printed is not known: the print service (CUPS) does not answer");
    }
    return sent;
}

QString batchSentText(int count, const QString& printer, const report::QueueReport& queue)
{
    const QString sent = receipts(count) + QStringLiteral(" sent to ") + printer;
    const QString why = inBrackets(queue.reasons);
    // The receipts the queue keeps: all of them, or some.
    const QString kept = queue.waiting >= count ? QStringLiteral("they") : QStringLiteral("%1 of them").arg(queue.waiting);
    switch (queue.state) {
    case State::Printed: return QStringLiteral("Printed %1 on %2").arg(receipts(count), printer);
    case State::Waiting: return sent + QStringLiteral(": %1 wait in the printer's queue%2, not printed yet").arg(kept, why);
    case State::Stopped:
        return sent + QStringLiteral(", but the printer is stopped%1: %2 print once the printer is started again").arg(why, kept);
    case State::Abandoned:
        return sent + QStringLiteral(", but the printer's queue gave up%1: %2 were not printed").arg(why, kept);
    case State::ServiceSilent:
        return sent + QStringLiteral("; whether they printed is not known: the print service (CUPS) does not answer");
    }
    return sent;
}

QString tellWrittenInstead(const QString& what, const QString& unreachable, const QString& place, bool batch)
{
    const QString where = QDir::toNativeSeparators(place);
    QString because = unreachable;
    if (!because.isEmpty()) because[0] = because[0].toUpper();
    const QString written = batch ? QStringLiteral(" were written to PDF files in the folder") : QStringLiteral(" was written to the PDF file");
    ui::MsgBox(QStringLiteral("No printer could be reached. ") + because + QLatin1Char('.') + kCrLf + kCrLf + what + written +
                   kCrLf + where,
               ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("No Printer Reached"));
    return QStringLiteral("No printer could be reached: %1 %2 written to %3").arg(what, batch ? QStringLiteral("were") : QStringLiteral("was"), where);
}

}  // namespace vq::printing::frame

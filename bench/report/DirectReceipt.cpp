/*
 * Draws a two-copy receipt page by hand with QPainter, working in points. drawReceipt2P starts a
 * new page for every receipt but the first of a job. It builds a Page whose scale turns points
 * into device units, then draws a customer copy at top 18 and a file copy at top 408, with a
 * dashed detach line between them. drawCopy lays out each copy from top to bottom, moving a y
 * cursor past the address lines that are present and down one 13-point row per table row. cell
 * turns each table value into display text.
 */
#include "DirectReceipt.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>

namespace vq::bench {

namespace {

using report::CellValue;
using report::TableData;

class Page {
public:
    // s_ is device dots per point, so every caller passes points; at 1200 dpi s_ is about 16.67
    // and x = 36 becomes 600 device units.
    Page(QPainter& painter, double dotsPerPoint) : p_(painter), s_(dotsPerPoint) {}

    QFont font(double size, bool bold)
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        // size × s_ is the size in device dots, and × 72 / logicalDpiY turns that back into points
        // at the device's vertical DPI; the result is size × dpiX / dpiY, so it stays at size when
        // both DPIs are equal.
        f.setPointSizeF(size * s_ * 72.0 / p_.device()->logicalDpiY());
        f.setBold(bold);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setStyleStrategy(QFont::PreferNoShaping);
        return f;
    }
    void text(double x, double y, double w, double h, double size, bool bold, const QColor& color, int align,
              const QString& text)
    {
        p_.setFont(font(size, bold));
        p_.setPen(color);
        // TextDontClip lets text run past its rectangle instead of being cut off, and
        // TextSingleLine keeps the text on one line.
        p_.drawText(QRectF(x * s_, y * s_, w * s_, h * s_), align | Qt::TextSingleLine | Qt::TextDontClip, text);
    }
    void line(double x, double y, double w, double width, const QColor& color, Qt::PenStyle style = Qt::SolidLine)
    {
        // FlatCap makes the stroke end exactly at x and x + w instead of running half a pen width
        // past each end.
        p_.setPen(QPen(color, width * s_, style, Qt::FlatCap));
        p_.drawLine(QLineF(x * s_, y * s_, (x + w) * s_, y * s_));
    }
    void box(double x, double y, double w, double h, const QColor& fill)
    {
        p_.fillRect(QRectF(x * s_, y * s_, w * s_, h * s_), fill);
    }

private:
    QPainter& p_;
    double s_;
};

// Strings come back trimmed, Decimals with two decimals, and any other cell value as an empty
// string.
QString cell(const TableData& t, int row, const char* column)
{
    const CellValue& v = t.rows[row][t.columnIndex(QString::fromLatin1(column))];
    if (const QString* s = std::get_if<QString>(&v)) return s->trimmed();
    if (const Decimal* d = std::get_if<Decimal>(&v)) return d->format(2);
    return {};
}

const QColor Accent(0x1F, 0x3A, 0x5F);
const QColor Grey(0x5A, 0x64, 0x70);
const QColor Ink(0x22, 0x22, 0x22);

// One copy of the receipt at `top`, 540 points wide, from the left margin.
void drawCopy(Page& pg, const TableData& t, double left, double top, const QString& copy)
{
    const double x = left;
    double y = top;
    // The header splits the 540-point width into two 270-point halves: company on the left, the
    // title and copy label on the right.
    pg.text(x, y, 270, 16, 13, true, Accent, Qt::AlignLeft, cell(t, 0, "Company Name"));
    pg.text(x, y + 17, 270, 11, 8.5, false, Ink, Qt::AlignLeft, cell(t, 0, "Company Address"));
    pg.text(x, y + 28, 270, 11, 8.5, false, Ink, Qt::AlignLeft,
            cell(t, 0, "Company City") + QStringLiteral(", ") + cell(t, 0, "Company State") + QStringLiteral("  ") +
                cell(t, 0, "Company Postal"));
    pg.text(x + 270, y, 270, 20, 17, true, Accent, Qt::AlignRight, QStringLiteral("RECEIPT"));
    pg.text(x + 270, y + 21, 270, 9, 7, true, Accent, Qt::AlignRight, copy);
    const char* labels[] = {"Receipt No.", "Date", "Batch / Entry"};
    const QString values[] = {cell(t, 0, "Receipt Number"), cell(t, 0, "Receipt Date"),
                              cell(t, 0, "Batch Number") + QStringLiteral(" / ") + cell(t, 0, "Entry Number")};
    // Three label/value pairs sit 12 points apart. Values start one point above their labels
    // because their font is larger, and only the first value (receipt number) is bold.
    for (int i = 0; i < 3; ++i) {
        pg.text(x + 340, y + 34 + 12 * i, 62, 9, 6.5, true, Grey, Qt::AlignRight, QString::fromLatin1(labels[i]));
        pg.text(x + 410, y + 33 + 12 * i, 130, 11, 8.5, i == 0, Ink, Qt::AlignRight, values[i]);
    }
    y += 75;
    pg.line(x, y, 540, 1, Accent);
    y += 8;
    pg.text(x, y, 260, 9, 6.5, true, Grey, Qt::AlignLeft, QStringLiteral("RECEIVED FROM"));
    pg.text(x, y + 11, 260, 12, 8.5, true, Ink, Qt::AlignLeft, cell(t, 0, "Customer Name"));
    // ay moves down 11 points only for non-empty address lines, so the city line moves up; with
    // two lines present it lands at y + 45.
    double ay = y + 23;
    for (const char* a : {"Customer Address1", "Customer Address2", "Customer Address3", "Customer Address4"}) {
        const QString line = cell(t, 0, a);
        if (line.isEmpty()) continue;
        pg.text(x, ay, 260, 11, 8.5, false, Ink, Qt::AlignLeft, line);
        ay += 11;
    }
    pg.text(x, ay, 260, 11, 8.5, false, Ink, Qt::AlignLeft,
            cell(t, 0, "Customer City") + QStringLiteral(", ") + cell(t, 0, "Customer State") + QStringLiteral("  ") +
                cell(t, 0, "Customer Postal"));
    const char* payLabels[] = {"PAYMENT TYPE", "PAYER", "CUSTOMER NO."};
    const QString payValues[] = {cell(t, 0, "Payment Type"), cell(t, 0, "Payor Name"), cell(t, 0, "Customer ID")};
    // The payment block sits in the right half, starting from the same y as the customer block.
    for (int i = 0; i < 3; ++i) {
        pg.text(x + 280, y + 1 + 12 * i, 72, 9, 6.5, true, Grey, Qt::AlignLeft, QString::fromLatin1(payLabels[i]));
        pg.text(x + 354, y + 12 * i, 186, 11, 8.5, false, Ink, Qt::AlignLeft, payValues[i]);
    }
    // The table starts 21 points below the city line's top; with ay = y + 45 it starts at y + 66.
    y = ay + 21;
    // The shares add up to 1.00, giving columns of 91.8, 189, 75.6, 91.8 and 91.8 points, and each
    // text is inset 4 points on either side.
    const double shares[] = {0.17, 0.35, 0.14, 0.17, 0.17};
    const char* heads[] = {"INVOICE NO.", "DESCRIPTION", "DISCOUNT", "AMOUNT APPLIED", "BALANCE DUE"};
    const char* columns[] = {"Invoice Number", "Invoice Description", "Discount Taken", "Receipt Amount", "Net Balance"};
    pg.box(x, y, 540, 15, Accent);
    double cx = x;
    for (int c = 0; c < 5; ++c) {
        // Columns from index 2 onward hold amounts and are right-aligned, with headings centred
        // vertically in the 15-point bar.
        pg.text(cx + 4, y, 540 * shares[c] - 8, 15, 7, true, Qt::white,
                (c >= 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, QString::fromLatin1(heads[c]));
        cx += 540 * shares[c];
    }
    y += 15;
    for (int row = 0; row < t.rows.size(); ++row) {
        cx = x;
        for (int c = 0; c < 5; ++c) {
            const QString value = cell(t, row, columns[c]);
            // A discount of exactly "0.00" is left blank.
            if (!(c == 2 && value == QStringLiteral("0.00")))
                pg.text(cx + 4, y + 1, 540 * shares[c] - 8, 11, 8.5, false, Ink, c >= 2 ? Qt::AlignRight : Qt::AlignLeft, value);
            cx += 540 * shares[c];
        }
        // Each row is 13 points tall, with a thin rule along its bottom edge.
        pg.line(x, y + 13, 540, 0.25, QColor(0xC8, 0xCE, 0xD6));
        y += 13;
    }
    y += 6;
    // The total labels end at x + 444 and their values fill x + 450 to x + 540.
    pg.text(x + 297, y, 147, 11, 8.5, false, Ink, Qt::AlignRight, QStringLiteral("Total Applied"));
    pg.text(x + 450, y, 90, 11, 8.5, false, Ink, Qt::AlignRight, cell(t, 0, "Total Amount Applied"));
    pg.text(x + 297, y + 12, 147, 11, 8.5, false, Ink, Qt::AlignRight, QStringLiteral("Discount Taken"));
    pg.text(x + 450, y + 12, 90, 11, 8.5, false, Ink, Qt::AlignRight, cell(t, 0, "Total Discount Amount"));
    pg.box(x + 297, y + 26, 243, 22, QColor(0xE8, 0xEE, 0xF5));
    pg.text(x + 303, y + 26, 141, 22, 6.5, true, Grey, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("AMOUNT RECEIVED"));
    pg.text(x + 450, y + 26, 86, 22, 12, true, Ink, Qt::AlignRight | Qt::AlignVCenter, cell(t, 0, "Total Amount Remitted"));
    // The signature line on the left shares its height with the shaded amount-received box on the
    // right.
    pg.line(x, y + 36, 216, 0.5, Ink);
    pg.text(x, y + 38, 90, 9, 6.5, true, Grey, Qt::AlignLeft, QStringLiteral("RECEIVED BY"));
    pg.text(x + 90, y + 38, 126, 9, 7, false, Grey, Qt::AlignRight, cell(t, 0, "User ID"));
    pg.text(x, y + 50, 216, 10, 7, false, Grey, Qt::AlignLeft, QStringLiteral("Thank you for your payment."));
}

}  // namespace

void drawReceipt2P(QPainter& painter, QPagedPaintDevice& device, const TableData& table, bool firstPageOfJob)
{
    // Only later receipts call newPage, so each receipt gets a page of its own and the first does
    // not leave a blank page in front.
    if (!firstPageOfJob) device.newPage();
    Page page(painter, device.logicalDpiX() / 72.0);
    // The copies start 390 points apart on the 792-point Letter page. The dashed line at 396 sits
    // between them, and the detach note ends at 576, the right edge of the 540-point copy.
    drawCopy(page, table, 36, 18, QStringLiteral("CUSTOMER COPY"));
    page.line(36, 396, 540, 0.5, QColor(0x8A, 0x93, 0x9E), Qt::DashLine);
    page.text(496, 386, 80, 9, 7, false, Grey, Qt::AlignRight, QStringLiteral("\u2702 Detach here"));
    drawCopy(page, table, 36, 408, QStringLiteral("FILE COPY"));
}

}  // namespace vq::bench

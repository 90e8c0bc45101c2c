/*
 * Serves the program's numbered texts from a fixed table and draws its icon at run time with
 * QPainter, so no image files are needed. LoadResString looks a number up and raises VbError 326
 * for one the table lacks. programPicture paints the icon on one transparent square pixmap.
 * programIcon gathers such pictures in several sizes into one QIcon.
 */
#include "core/program/ProgramResources.h"

#include "platform/runtime/VbError.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <map>

namespace vq {

namespace {

// The string table. 42, 16, 44, 45 and 14 are the About box's description and the maker's
// lines; 55 to 58 the titles of the receipt previews.
const std::map<int, QString>& stringTable()
{
    // The function-local static is built once, on the first call, and shared by every later
    // look-up.
    static const std::map<int, QString> table = {
        {10, QStringLiteral("Version  ")},
        {14, QStringLiteral("Made with Qt and SQLite.")},
        {16, QStringLiteral("Copyright (C) Sorbex. All rights reserved.")},
        {20, QStringLiteral("Sorbex Vequant")},
        {22, QString()},
        {40, QStringLiteral("About Sorbex Vequant")},
        {42, QStringLiteral("Receipt printing for Sage Accpac ERP.")},
        {44, QStringLiteral("Sorbex support: telephone 555-0142")},
        {45, QStringLiteral("On the web: sorbex.example")},
        {55, QStringLiteral("Vequant - Receipt Preview")},
        {56, QStringLiteral("Vequant - PrePayment Receipt Preview")},
        {57, QStringLiteral("Vequant - Misc. Receipt Preview")},
        {58, QStringLiteral("Vequant - Unapplied Cash Receipt Preview")},
        {100, QStringLiteral("&OK")},
        {101, QStringLiteral("Click OK to close this dialog and return to the program.")},
        {102, QStringLiteral("&System Info...")},
        {103, QStringLiteral("Click System Information and if a system information application is registered it will be "
                             "opened.")},
    };
    return table;
}

// The icon on a square of `size` units: a blue tile with a white receipt slip (torn lower edge,
// three printed lines) and a green tick.
void paintIcon(QPainter& p, qreal size)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The icon is laid out on a 32-unit grid scaled to the square: at 16 pixels one unit is 0.5
    // pixels, at 128 it is 4.
    const qreal u = size / 32.0;

    QLinearGradient tile(0, 0, 0, size);
    tile.setColorAt(0, QColor(0x2E, 0x75, 0xB6));
    tile.setColorAt(1, QColor(0x1B, 0x45, 0x6E));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    // The tile is inset one unit on every side, a 30-unit square with corners of radius 6.
    p.drawRoundedRect(QRectF(u, u, 30 * u, 30 * u), 6 * u, 6 * u);

    QPainterPath slip;
    slip.moveTo(8 * u, 5 * u);
    slip.lineTo(24 * u, 5 * u);
    slip.lineTo(24 * u, 25 * u);
    // Each pass draws one tooth: pass 0 goes to (22,27) then (20,25), and pass 3 to (10,27) then
    // (8,25), so closing the subpath runs straight up to the start at (8,5).
    for (int i = 0; i < 4; ++i) {  // the torn edge, right to left
        slip.lineTo((22 - 4 * i) * u, 27 * u);
        slip.lineTo((20 - 4 * i) * u, 25 * u);
    }
    slip.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(slip);

    // The third printed line stops at 16 units, shorter than the two above it.
    p.setPen(QPen(QColor(0x8A, 0x9B, 0xAE), 1.6 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11 * u, 10 * u), QPointF(21 * u, 10 * u));
    p.drawLine(QPointF(11 * u, 14 * u), QPointF(21 * u, 14 * u));
    p.drawLine(QPointF(11 * u, 18 * u), QPointF(16 * u, 18 * u));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x9E, 0x4F));
    // The tick's disc reaches from 16.5 to 29.5 units, which overlaps the slip's lower right
    // corner and stays inside the tile.
    p.drawEllipse(QPointF(23 * u, 23 * u), 6.5 * u, 6.5 * u);
    p.setPen(QPen(Qt::white, 2.2 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(20 * u, 23 * u), QPointF(22.5 * u, 25.5 * u), QPointF(26.5 * u, 20.5 * u)}));
}

}  // namespace

QString LoadResString(int id)
{
    const auto& table = stringTable();
    const auto found = table.find(id);
    // Id 22 is in the table with an empty text, so an empty result does not mean the id was
    // absent.
    if (found == table.end())
        throw VbError(326, QStringLiteral("Resource with identifier '%1' not found").arg(id));
    return found->second;
}

QPixmap programPicture(int pixels)
{
    QPixmap picture(pixels, pixels);
    // A new QPixmap's contents are undefined; the transparent fill keeps everything outside the
    // rounded tile see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paintIcon(painter, pixels);
    return picture;
}

QIcon programIcon()
{
    QIcon icon;
    // Each size is drawn separately, so small sizes are painted at their own scale instead of
    // being shrunk from a large one.
    for (int pixels : {16, 24, 32, 48, 64, 128}) icon.addPixmap(programPicture(pixels));
    return icon;
}

// This fixed address is opened by visitMakerWebsite, which also shows it when no browser can be
// opened.
QString makerWebAddress() { return QStringLiteral("https://sorbex.example/vequant"); }

}  // namespace vq

#pragma once
// A Tab walk through a shown entry window, as the clerk presses the keys: the stops the focus
// makes, by widget name, the document grid and its floating editor with the grid's current cell
// ("msfgVQ 1,0", "kqeFloat 1,2"), so that a walk through the cells of a line shows each cell.

#include "platform/controls/FlexGrid.h"
#include "support/ClerkKeys.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace vq::test::keys {

// The focused widget's name; the grid's current cell added for the grid and its editor.
inline QString stopName(const controls::FlexGrid& grid)
{
    const QString name = focusedName();
    if (name != QLatin1String("msfgVQ") && name != QLatin1String("kqeFloat")) return name;
    return QStringLiteral("%1 %2,%3").arg(name).arg(grid.grid().Row()).arg(grid.grid().Col());
}

// Presses Tab (Shift+Tab with `back`) once for each stop of `expected` and answers the stops the
// focus makes, typing the text `typing` gives for a stop whenever the focus arrives there;
// stops at the first stop that is not the expected one.
inline QStringList walkStops(const controls::FlexGrid& grid, const QStringList& expected, bool back = false,
                             const std::vector<std::pair<QString, QString>>& typing = {})
{
    QStringList stops;
    for (const QString& name : expected) {
        if (back) press(Qt::Key_Backtab, Qt::ShiftModifier);
        else press(Qt::Key_Tab);
        stops << stopName(grid);
        for (const auto& [stop, text] : typing)
            if (stop == stops.back()) type(text);
        if (stops.back() != name) break;
    }
    return stops;
}

}  // namespace vq::test::keys

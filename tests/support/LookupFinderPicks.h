#pragma once
// The lookup library's finders under the clerk's mouse: the next finder shown picks one of its
// data rows by double-click, or is closed without a pick. Header only.

#include "platform/controls/FlexGrid.h"
#include "platform/ui/Modal.h"

#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace vq::test {

// The next finder of the lookup library picks its data row `row` (from 1), or is closed without
// a pick when `row` is 0. `picked`, when given, receives the row's first cell as the finder
// listed it.
inline void lookupPicks(int row, std::shared_ptr<QString> picked = {})
{
    ui::queueModalScript([row, picked](QWidget& dialog) {
        auto* list = dialog.findChild<controls::FlexGrid*>(QStringLiteral("FinderGrid"));
        ASSERT_TRUE(list);
        if (row == 0) {
            dialog.close();
            return;
        }
        const QModelIndex cell = list->model()->index(row - 1, 0);
        if (picked) *picked = cell.data().toString();
        const QRect place = list->visualRect(cell);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
    });
}

}  // namespace vq::test

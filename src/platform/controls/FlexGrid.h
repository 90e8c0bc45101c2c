#pragma once
// The flex grid control: a table widget that draws a FlexGridModel and turns the user's clicks,
// keys, scrolling and focus into the model's events. The fixed row (row 0) is drawn as the
// table's caption row and the fixed column as its row captions, so they stay in place while the
// cells scroll. Everything the windows read or set goes through grid(): the widget itself only
// draws and listens.

#include "platform/controls/FlexGridModel.h"

#include <QTableView>

namespace vq::controls {

class FlexGridItemModel;

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    FlexGridModel& grid() { return *grid_; }
    const FlexGridModel& grid() const { return *grid_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyStructure();
    void applyScroll();
    void refresh();
    // The grid cell at a position of the cell area; nullopt outside the cells.
    std::optional<std::pair<int, int>> cellAt(const QPoint& viewportPos) const;

    FlexGridModel* grid_;
    FlexGridItemModel* items_;
    bool syncingScroll_ = false;
    bool dragging_ = false;
};

}  // namespace vq::controls

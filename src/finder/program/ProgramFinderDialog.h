#pragma once
// The program's finder dialog: a window that opens at its design size (its finder fills it before
// it is shown) and may be made larger, the grid and its scroll bar taking the room and the page
// filled afresh for it; a frame of four lines around the grid and its scroll bar, the scroll bar
// hidden while the whole result fits on one page, Auto Search kept machine-wide in the program's
// settings, and a double click on a caption sizing that column to its widest text. A column whose
// texts on the page are cut (a customer's name) grows after each fill to show them whole: into
// the grid's spare width, or as far as they need when the columns scroll sideways anyway. The
// grid does not select on Enter: a double click on a row or Select does.
//
// By keyboard alone: the arrow keys and Page Up / Page Down move through the rows and page on
// past either edge of the page; Select is enabled whenever a row of the result is current (and
// Alt+S, while it is not, types nothing); Tab goes search field, condition, search text, Auto
// Search, Find, the list, Select, Cancel, never to a control that cannot be seen; Escape closes
// the finder as Cancel does.

#include "finder/dialog/FinderDialog.h"

#include <cstdint>

namespace vq::finder {

class ProgramFinderDialog : public FinderDialog {
    Q_OBJECT
public:
    explicit ProgramFinderDialog(QWidget* parent = nullptr);

    // A frame line from (x1, y1) to (x2, y2), in twips.
    struct FrameLine {
        int x1, y1, x2, y2;
    };
    FrameLine Line1{105, 1545, 105, 4680};    // left
    FrameLine Line2{120, 4680, 9375, 4680};   // bottom
    FrameLine Line3{100, 1540, 9380, 1540};   // top
    FrameLine Line4{9375, 1560, 9360, 4695};  // right

    void updateScroll() override;
    // Loads the stored Auto Search; on Windows XP the scroll bar moves a little to the right.
    void Form_Activate();
    // A number of pixels in twips, the nearest whole number.
    static int PixelsToTwipsX(int Pixels);

protected:
    void Close_Finder() override;
    void onScrollChange(int value) override;
    void onCaptionDoubleClick(int col) override;
    void reportHandlerError(const QString& handler, const VbError& error) override;
    void FinderGrid_KeyPress(int&) override {}
    void FinderGrid_GotFocus() override {}
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    // The width of `text` in pixels in the named font.
    int Get_TextWidth(const QString& text, std::int16_t fontSize, const QString& fontName, std::int16_t bold) const;
    // The right side of the frame: beside the scroll bar, or in at the grid when the bar is hidden.
    void setFrameRight(int x);
    // The controls placed for the dialog's size.
    void layOut();
    // Cut columns grow to show their texts (see above).
    void widenCutColumns();
    // A paging key (Up, Down, Page Up, Page Down) in the list: the next row, or the next line or
    // page of the result at the page's edge.
    void pageByKey(int keyCode);
    // Select is enabled while a row of the result is current.
    void enableSelect();

    QSize preparedSize_;  // the size the page was last filled for
};

}  // namespace vq::finder

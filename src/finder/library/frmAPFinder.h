#pragma once
// The lookup library's finder dialog: sizable, it lays itself out and prepares its finder again on
// every resize (the first resize, when it is shown, is the first fill); it sizes columns to their
// texts (a double click on a caption, or after every change of page with "Auto Size column
// widths"); and it keeps Auto Search and Auto Size per user, under the application name the
// caller lent the look-up.

#include "finder/dialog/FinderDialog.h"

#include <QFrame>

namespace vq::finder {

class frmAPFinder : public FinderDialog {
    Q_OBJECT
public:
    explicit frmAPFinder(QWidget* parent = nullptr);

    QCheckBox* chkSize;
    QFrame* Shape1;

    void updateScroll() override;
    // The dialog's layout for its current size, then the finder's preparation.
    void Form_Resize();
    // Loads the stored check boxes (once, when the dialog is first shown).
    void Form_Activate();
    void Size_GridColumns();
    // A number of pixels in twips, the nearest whole number.
    static int PixelsToTwipsX(int pixels);

protected:
    void Close_Finder() override;
    void onScrollChange(int value) override;
    void onCaptionDoubleClick(int col) override;
    void reportHandlerError(const QString& handler, const VbError& error) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The width that shows `text` in the grid's font plus 150 twips.
    int widthFor(const QString& text) const;

    bool m_bolClosing = false;
    bool activated_ = false;
    QSize preparedSize_;
};

}  // namespace vq::finder

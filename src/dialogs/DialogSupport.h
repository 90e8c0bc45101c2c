#pragma once
// What the tax and detail dialogs share: the modal window frame (load before the first showing,
// the unload question when it closes), control placement in twips, the look-up class of the
// lookup library, and the per-user Calculate Tax option.

#include "platform/controls/Placed.h"
#include "finder/APFinderInterface.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <initializer_list>
#include <memory>

namespace vq::controls {
class FlexGrid;
}

namespace vq::dialogs {

// A modal dialog of the entry window. Form_Load runs once, before the dialog is first shown;
// closing it (its Close button, the window's close box or Escape) asks Form_QueryUnload, which
// may keep it open. Its buttons, however given (a click, a key, a mnemonic), first take the box
// holding the focus as leaving it takes it (the dialog's FocusController, when it has one); a key
// pressed with Alt chooses nothing in its lists.
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    explicit ModalDialog(QWidget* owner);

    // Loads the dialog when not loaded yet and shows it modally over its owner; returns when it
    // has closed.
    int Show();
    // Runs Form_Load unless it ran already.
    void ensureLoaded();
    bool isLoaded() const { return loaded_; }

    // The dialog's outer size in twips, frame and caption included, as the window was designed;
    // the client area is that less the frame (kFrameWidth, kFrameHeight).
    int Width() const { return widthTwips_; }
    int Height() const { return heightTwips_; }
    void setFixedTwipsSize(int width, int height);
    // The height changed; the width stays as it is (widened to show its grid whole, perhaps).
    void setHeight(int height);
    static constexpr int kFrameWidth = 90;
    static constexpr int kFrameHeight = 345;

protected:
    virtual void Form_Load() = 0;
    // Runs when the dialog is first shown, after loading.
    virtual void Form_Activate() {}
    // Runs when the dialog is about to close; setting `cancel` keeps it open.
    virtual void Form_QueryUnload(bool& cancel) { (void)cancel; }


    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void gateButtons();
    int widthTwips_ = 0;
    int heightTwips_ = 0;
    bool loaded_ = false;
    bool activated_ = false;
    bool unloading_ = false;
};

// A small finder picture that sits at the right end of a grid cell: it takes no focus and
// reports a click.
class FinderPicture : public QLabel {
    Q_OBJECT
public:
    explicit FinderPicture(QWidget* parent);

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Names a control and places it (left, top, width, height in twips).
using controls::placed;
// A label sized to its text at (left, top).
QLabel* autoLabel(QWidget* parent, const char* name, const QString& caption, int left, int top);
// A label with a single border (descriptions and totals).
QLabel* borderedLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                      Qt::Alignment alignment = Qt::AlignLeft);
// Widens `box` to the right where its text area, as the style draws it, is narrower than
// `figure`: the largest figure it takes shows whole.
void widenToShow(QLineEdit& box, const QString& figure);

// Lays `grid` out by the format string `format` (captions, alignments, widths), then narrows its
// columns so that every one lies within the grid (beside its vertical scroll bar, unless that is
// switched off): the clerk sees all
// of them at the dialog's size, and moving to a cell never scrolls the grid sideways. The columns
// give up their captions' padding first, each in proportion to it, keeping their captions whole
// and the amount columns `amounts` room for `largestAmount` (widened to it first where the format
// gives them less); when that is not enough the columns `narrowable` (the descriptions) give way
// further in their cells, down to their captions; what the captions and amounts still lack widens
// the grid and its window.
void setFittedFormat(controls::FlexGrid& grid, const QString& format, std::initializer_list<int> amounts,
                     std::initializer_list<int> narrowable,
                     const QString& largestAmount = QStringLiteral("99,999,999.99"));

// Whether Tab stops at the control (the control keeps taking the focus by a click).
void setTabStop(QWidget& control, bool on);
bool tabStop(const QWidget& control);
// Sets the tab stop of every text box, edit box, combo box, check box, grid and button of the
// window.
void setTabStops(QWidget& window, bool on);
// Enables or disables every control of the window with matching colours: labels and check
// boxes; text and edit boxes (window background when enabled, button face when not); grids
// (window text when enabled, grey text when not); buttons. Finder pictures are left alone.
void enableControls(QWidget& window, bool enabled);

// Lets pending window events run.
void DoEvents();

// The settings key passed to the lookup library as pRegistry.
QString finderRegistry();
// A new look-up object of the lookup library (raises error 429 when it cannot be created).
std::shared_ptr<finder::APFinderInterface> newAPFinder();

// The floating editor's colour: RGB 249, 220, 123.
constexpr std::uint32_t kFloatColor = 8117497;

}  // namespace vq::dialogs

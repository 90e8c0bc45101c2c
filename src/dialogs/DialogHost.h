#pragma once
// What the tax and detail dialogs use of the receipt-entry window that opens them. The entry
// windows implement these classes; a dialog is given its opener and reads or writes only what is
// listed here. The names are the entry windows' own control and member names.
//
//   CustomerDetailsHost  any entry window (frmVQ and frmVQ54): the customer details dialog
//   DialogHost           the 5.4 entry window frmVQ54: document taxes, distribution lines,
//                        advance credits (and the customer details), over the entry being keyed

class QLabel;
class QWidget;

namespace vq::core {
struct CustomerRecord;
}
namespace vq::receipts {
struct ReceiptEntry;
}

namespace vq::controls {
class ArrowButton;
class EditBox;
}  // namespace vq::controls

namespace vq::dialogs {

// Mouse pointers of a window, by their numbers.
namespace pointer {
constexpr int Default = 0;
constexpr int Hourglass = 11;
}  // namespace pointer

// An entry window that opens the customer details dialog.
class CustomerDetailsHost {
public:
    virtual ~CustomerDetailsHost() = default;

    // The window itself: the owner of the dialogs it opens. Its Top and Left are the outer
    // top-left corner of its frame on the screen.
    virtual QWidget& window() = 0;
    // The Details button of the entry header. Its Top and Left (twips, within the control that
    // holds it) place the customer details dialog.
    virtual controls::ArrowButton& twbDetails() = 0;
    // The customer of the entry being keyed, which the dialog shows.
    virtual core::CustomerRecord& customer() = 0;
};

// The 5.4 entry window as its tax, distribution-line and advance-credit dialogs use it.
class DialogHost : public CustomerDetailsHost {
public:
    // The entry being keyed: its lines, tax group, taxes, tax classes and advance-credit claims,
    // which the dialogs read and change (the window shows the entry when they close).
    virtual receipts::ReceiptEntry& entry() = 0;
    // The window's mouse pointer (pointer::Hourglass while a finder of the distribution lines
    // dialog runs, pointer::Default afterwards).
    virtual void setMousePointer(int pointer) = 0;
};

}  // namespace vq::dialogs

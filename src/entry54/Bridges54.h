#pragma once
// The entry window as the tax and detail dialogs see it. Their interface names the window's
// controls by the controls' own names, so the window keeps them as members and this small object
// hands them out.

#include "dialogs/DialogHost.h"

namespace vq::entry54 {

class frmVQ54;

// What the dialogs the window opens use of it.
class DialogHost54 final : public dialogs::DialogHost {
public:
    explicit DialogHost54(frmVQ54& window) : w_(window) {}

    QWidget& window() override;
    controls::ArrowButton& twbDetails() override;
    core::CustomerRecord& customer() override;
    receipts::ReceiptEntry& entry() override;
    void setMousePointer(int pointer) override;

private:
    frmVQ54& w_;
};

}  // namespace vq::entry54

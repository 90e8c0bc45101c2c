#pragma once
// The Customer Details dialog of both entry windows: the current customer's address and contact
// details as a two-column list, placed just below the window's Details button, with its Close
// button below the list (Tab reaches it; Escape presses it). It only reads the current-customer
// globals (phone and fax lose their dashes when shown).
//
// Opening (the entry window's Details button or menu):
//
//   frmCustInfo dialog(entryWindow);                  // entryWindow: the CustomerDetailsHost
//   dialog.m_bolBlankCustNum = customerBoxIsBlank;    // frmVQ54 only
//   dialog.Show();                                    // modal; returns when closed

#include "dialogs/DialogSupport.h"

#include <QString>

class QLineEdit;
class QTreeWidget;

namespace vq::controls {
class ArrowButton;
}

namespace vq::dialogs {

class CustomerDetailsHost;

class frmCustInfo : public ModalDialog {
    Q_OBJECT
public:
    explicit frmCustInfo(CustomerDetailsHost& host);

    // Set by the opener when its customer box is blank: the labels show without values. Cleared
    // once used.
    bool m_bolBlankCustNum = false;

    QTreeWidget* lvwCust = nullptr;
    controls::ArrowButton* twbClose = nullptr;
    QLineEdit* txtInfo = nullptr;

    void Load_CustomerInfo();
    // The phone number for display: dashes removed (also from the caller's text), then
    // "###-####" for 7 digits, "(###) ###-####" for 10, and what is longer shown after two blanks.
    static QString Format_PhoneNumber(QString& phone);

protected:
    void Form_Load() override;
    // Escape presses the Close button.
    void reject() override;

private:
    CustomerDetailsHost& host_;
};

}  // namespace vq::dialogs

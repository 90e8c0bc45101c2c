// A second program with the Company Setup wizard open on the same machine folder, driven one
// line at a time, as another administrator at another screen:
//   "open"                      opens the wizard (as at a first start when nothing is set up;
//                               "open configured": as after the ADMIN gate)
//   "company ID PASSWORD"       types a new company's ID and ADMIN password on the open page
//   "next"                      clicks Next, and answers with the page's title and text
//   "add-user ID NAME ERPPWD [VQPWD]"  adds a user to company ID from the option page
//   "remove-user ID NAME"       removes user NAME of company ID from the option page
//   "security on" / "security off"     clicks "Use Vequant Security." when it is not so
//   "allow-change on|off", "allow-save on|off"   the same for the other two switches
//   "set-password ID NAME PASSWORD"    sets the Vequant password of user NAME of company ID
// Each line is answered with one line ("|" stands for the line breaks of a page's text). The
// commands that start from the option page first finish the result page shown (Do Again).

#include "platform/controls/ArrowButton.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "setup/frmSetup.h"
#include "support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTextStream>
#include <iostream>
#include <memory>

namespace {

using vq::setup::frmSetup;

QString resultPage(const frmSetup& wizard)
{
    const bool success = wizard.m_lngState == frmSetup::SuccessPage;
    const auto& texts = success ? wizard.lblSuccess : wizard.lblFail;
    QString answer = texts[0]->text() + " | " + texts[1]->text();
    return answer.replace("\r\n", " | ").replace('\n', ' ');
}

// From a result page back to the options, then into option `option`.
void enterOption(frmSetup& wizard, int option)
{
    if (wizard.m_lngState == frmSetup::SuccessPage) wizard.twbNext->click();   // Do Again
    if (wizard.m_lngState == frmSetup::FailurePage) wizard.twbBack->click();   // Try Again
    wizard.optSetup[option]->click();
    wizard.twbNext->click();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vq::ui::ScriptedMessageBoxes boxes;  // every question takes its default answer
    vq::ui::setMessageBoxService(&boxes);
    vq::ui::setModalScripting(true);
    std::unique_ptr<frmSetup> wizard;
    QTextStream in(stdin);
    std::cout << "ready" << std::endl;
    for (QString line = in.readLine(); !line.isNull() && line != "quit"; line = in.readLine()) {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        const QString command = words.value(0);
        QString answer = "ok";
        if (command == "open") {
            wizard = std::make_unique<frmSetup>(words.value(1) == "configured");
            wizard->show();
        } else if (!wizard) {
            answer = "no wizard: " + line;
        } else if (command == "company") {
            QTest::keyClicks(wizard->txtNewDB, words.value(1));
            QTest::keyClicks(wizard->txtNewDBPwd, words.value(2));
        } else if (command == "next") {
            wizard->twbNext->click();
            answer = resultPage(*wizard);
        } else if (command == "add-user") {
            enterOption(*wizard, 1);
            wizard->cboDatabase->setCurrentIndex(wizard->cboDatabase->findText(words.value(1)));
            QTest::keyClicks(wizard->txtNewUser, words.value(2));
            QTest::keyClicks(wizard->txtNewPWD, words.value(3));
            QTest::keyClicks(wizard->txtVQPwd, words.value(4));
            wizard->twbNext->click();
            answer = resultPage(*wizard);
        } else if (command == "remove-user") {
            enterOption(*wizard, 3);
            wizard->cboRemoveDB->setCurrentIndex(wizard->cboRemoveDB->findText(words.value(1)));
            for (int row = 0; row < wizard->lstUser->count(); ++row)
                if (wizard->lstUser->item(row)->text() == words.value(2)) wizard->lstUser->item(row)->setSelected(true);
            wizard->twbNext->click();
            answer = resultPage(*wizard);
        } else if (command == "set-password") {
            enterOption(*wizard, 4);
            wizard->cboPwdDatabase->setCurrentIndex(wizard->cboPwdDatabase->findText(words.value(1)));
            wizard->cboPwdUser->setCurrentIndex(wizard->cboPwdUser->findText(words.value(2)));
            QTest::keyClicks(wizard->txtPwdNew, words.value(3));
            QTest::keyClicks(wizard->txtPwdVerify, words.value(3));
            wizard->twbNext->click();
            answer = resultPage(*wizard);
        } else if (command == "security" || command == "allow-change" || command == "allow-save") {
            QCheckBox* box = command == "security"       ? wizard->chkSecurity
                             : command == "allow-change" ? wizard->chkAllowChange
                                                         : wizard->chkAllowSave;
            if (box->isChecked() != (words.value(1) == "on")) box->click();
            answer = box->isChecked() ? "on" : "off";
        } else {
            answer = "unknown line: " + line;
        }
        std::cout << answer.toStdString() << std::endl;
    }
    return 0;
}

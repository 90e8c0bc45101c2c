// A second program with the Company Setup wizard open on the same machine folder, driven one
// line at a time, as another administrator at another screen:
//   "open"                      opens the wizard (as at a first start when nothing is set up)
//   "company ID PASSWORD"       types a new company's ID and ADMIN password on the open page
//   "next"                      clicks Next, and answers with the page's title and text
// Each line is answered with one line ("|" stands for the line breaks of a page's text).

#include "platform/controls/ArrowButton.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "setup/frmSetup.h"
#include "support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextStream>
#include <iostream>
#include <memory>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vq::ui::ScriptedMessageBoxes boxes;  // every question takes its default answer
    vq::ui::setMessageBoxService(&boxes);
    vq::ui::setModalScripting(true);
    std::unique_ptr<vq::setup::frmSetup> wizard;
    QTextStream in(stdin);
    std::cout << "ready" << std::endl;
    for (QString line = in.readLine(); !line.isNull() && line != "quit"; line = in.readLine()) {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        QString answer = "ok";
        if (words.value(0) == "open") {
            wizard = std::make_unique<vq::setup::frmSetup>(words.value(1) == "configured");
            wizard->show();
        } else if (words.value(0) == "company" && wizard) {
            QTest::keyClicks(wizard->txtNewDB, words.value(1));
            QTest::keyClicks(wizard->txtNewDBPwd, words.value(2));
        } else if (words.value(0) == "next" && wizard) {
            wizard->twbNext->click();
            const bool success = wizard->m_lngState == vq::setup::frmSetup::SuccessPage;
            const auto& texts = success ? wizard->lblSuccess : wizard->lblFail;
            answer = texts[0]->text() + " | " + texts[1]->text();
            answer.replace("\r\n", " | ").replace('\n', ' ');
        } else {
            answer = "unknown line: " + line;
        }
        std::cout << answer.toStdString() << std::endl;
    }
    return 0;
}

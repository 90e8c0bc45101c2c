#pragma once
// The clerk at the login window: a company and a user picked from the lists, the password typed
// key by key, OK clicked.

#include "login/frmLogin.h"
#include "platform/controls/ArrowButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace vq::test {

// Lets the windows handle what was posted, windows closed meanwhile deleted.
inline void settleWindows()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Picks the list's entry with this text (it must be listed).
inline void pickItem(QComboBox& list, const QString& text)
{
    const int index = list.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list.setCurrentIndex(index);
}

inline void typePassword(core::frmLogin& login, const QString& text) { QTest::keyClicks(login.txtPassword, text); }

inline void clickOK(core::frmLogin& login)
{
    ASSERT_TRUE(login.twbOK->isEnabled());
    QTest::mouseClick(login.twbOK, Qt::LeftButton);
    settleWindows();
}

inline void signOn(core::frmLogin& login, const QString& company, const QString& user, const QString& password)
{
    pickItem(*login.cboDatabase, company);
    pickItem(*login.cboUser, user);
    typePassword(login, password);
    clickOK(login);
}

}  // namespace vq::test

#include "SetupTestSupport.h"

#include "platform/controls/ArrowButton.h"
#include "setup/frmSetup.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "core/passwords/StoredPassword.h"
#include "platform/xapi/site/Site.h"
#include "support/DemoSite.h"
#include "support/TestEnvironment.h"

#include <algorithm>
#include <sqlite3.h>

namespace vq::setup::test {

using core::HKEY_LOCAL_MACHINE;
using core::Save_RegValue;

void useDemoErp()
{
    // The server libraries are installed before the demo site is created, and the site must exist
    // before setErpUser opens Site::defaultFolder().
    vq::test::installServerLibraries();
    xapi::demo::DemoSite::create();
}

void setErpUser(const QString& id, const QString& password)
{
    // The site is opened anew on each call, so users added by earlier calls are already in
    // users().
    xapi::site::Site site(xapi::site::Site::defaultFolder());
    const auto users = site.users();
    // A known ID only gets a new password. An unknown one is added, with the ID passed as both of
    // addUser's first two arguments. Both branches use HashCost::Minimal.
    if (std::find(users.begin(), users.end(), id) != users.end())
        site.setPassword(id, password, xapi::site::HashCost::Minimal);
    else
        site.addUser(id, id, password, xapi::site::HashCost::Minimal);
}

void configureCompany(int slot, const QString& databaseId)
{
    // For slot 3, the value DB3 holds databaseId and Number holds "3". ConnectInfo's Configured is
    // then set to "True" whatever it held before.
    Save_RegValue(HKEY_LOCAL_MACHINE, core::databaseSection(slot), "DB" + QString::number(slot), databaseId);
    Save_RegValue(HKEY_LOCAL_MACHINE, core::databaseSection(slot), "Number", QString::number(slot));
    Save_RegValue(HKEY_LOCAL_MACHINE, core::settingsSection("ConnectInfo"), "Configured", "True");
}

void configureUsers(int slot, const std::vector<ClearUser>& users)
{
    // User numbers start at 1 and follow the vector's order, so the n-th ClearUser lands in
    // User<n>, Password<n> and VQPwd<n>. Numbers past the vector's size are not touched; the tests
    // blank or overwrite them themselves.
    int j = 1;
    for (const ClearUser& u : users) {
        const QString n = QString::number(j++);
        Save_RegValue(HKEY_LOCAL_MACHINE, core::usersSection(slot), "User" + n, u.name);
        // The ERP password is stored with storeRecoverable, which the tests read back with
        // passwords::recover. The program password is stored with storeComparable, which the tests
        // only check with verify.
        Save_RegValue(HKEY_LOCAL_MACHINE, core::usersSection(slot), "Password" + n,
                      passwords::storeRecoverable(u.erpPassword));
        Save_RegValue(HKEY_LOCAL_MACHINE, core::usersSection(slot), "VQPwd" + n,
                      passwords::storeComparable(u.programPassword));
    }
}

void setSecurityValue(const QString& name, const QString& value)
{
    Save_RegValue(HKEY_LOCAL_MACHINE, core::securityKey(), name, value);
}

void setAdminPassword(const QString& clear)
{
    // The comparable form is stored under core::security::AdminPassword in the security key, so
    // the clear text is never written.
    setSecurityValue(core::security::AdminPassword, passwords::storeComparable(clear));
}

QString value(const QString& keyPath, const QString& name)
{
    return core::Get_RegValue(HKEY_LOCAL_MACHINE, keyPath, name, QStringLiteral("<none>"));
}
QString securityValue(const QString& name) { return value(core::securityKey(), name); }
QString connectInfo(const QString& name) { return value(core::settingsSection("ConnectInfo"), name); }
QString userValue(int slot, const QString& name) { return value(core::usersSection(slot), name); }

QString seenByAnotherProgram(const QString& keyPath, const QString& name)
{
    sqlite3* db = nullptr;
    QString seen = QStringLiteral("<none>");
    // This is a second connection to the store's file, independent of the program's settings
    // layer, so a write still inside an open transaction is not visible here.
    if (sqlite3_open(reg::registryFile().toUtf8().constData(), &db) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        // Key path and value name are upper-cased before they are bound, so the caller's letter
        // case does not change which row the query looks for.
        if (sqlite3_prepare_v2(db, "SELECT data FROM reg_values WHERE root = ?1 AND key_folded = ?2 AND folded = ?3", -1,
                               &q, nullptr) == SQLITE_OK) {
            sqlite3_bind_int64(q, 1, HKEY_LOCAL_MACHINE);
            const QByteArray key = keyPath.toUpper().toUtf8();
            const QByteArray folded = name.toUpper().toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy of the bound bytes.
            sqlite3_bind_text(q, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(q, 3, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW)
                seen = QString::fromLatin1(static_cast<const char*>(sqlite3_column_blob(q, 0)), sqlite3_column_bytes(q, 0));
        }
        // sqlite3_finalize and sqlite3_close accept a null handle, so both run on every path. The
        // connection is closed even when sqlite3_open failed, since open can still hand back a
        // handle.
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return seen;
}

std::unique_ptr<frmSetup> openWizard(bool configured)
{
    // `configured` is passed straight to the frmSetup constructor. The caller owns the window
    // through the returned pointer.
    auto w = std::make_unique<frmSetup>(configured);
    w->show();
    return w;
}

std::unique_ptr<frmSetup> openActiveWizard(bool configured)
{
    auto w = openWizard(configured);
    // Keyboard focus and hasFocus only apply in the active window, so tests that type or check
    // focus use this helper. A failed wait is recorded as a test failure, but the wizard is still
    // returned.
    QApplication::setActiveWindow(w.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    return w;
}

void choose(frmSetup& w, int option)
{
    // Clicks the option's radio button and then Next. The index is used as given, so it must be
    // valid for optSetup.
    w.optSetup[option]->click();
    w.twbNext->click();
}

void chooseWithKeys(QComboBox& list, const QString& text)
{
    // findText gives -1 when the text is absent, and the assert then stops the helper before any
    // key is pressed.
    const int target = list.findText(text);
    ASSERT_GE(target, 0) << text.toStdString();
    list.setFocus();
    // Home puts the choice on the first item, and each Down moves it one item further (index 2
    // takes Home and two Downs), so the selection changes just as a keyboard user would make it.
    QTest::keyClick(&list, Qt::Key_Home);
    for (int i = 0; i < target; ++i) QTest::keyClick(&list, Qt::Key_Down);
    ASSERT_EQ(list.currentText(), text);
}

void putIn(QLineEdit* box, const QString& text, WayIn way)
{
    switch (way) {
    case WayIn::Typed:
        for (const QChar c : text) {
            // ASCII characters go through keyClicks, which finds their keys itself. Other
            // characters need an explicit key code and text, so they are sent by hand as a press
            // followed by a release.
            if (c.unicode() < 128) {
                QTest::keyClicks(box, QString(c));
                continue;
            }
            // A letter beyond ASCII, as a keyboard with it sends it (its key is its capital's code).
            const auto key = Qt::Key(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Press, box, key, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, box, key, QString(c), Qt::NoModifier);
        }
        return;
    case WayIn::Pasted:
        // This replaces whatever the system clipboard held. Ctrl+V then pastes through the box's
        // own key handling.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return;
    case WayIn::Dropped: {
        QMimeData data;
        data.setText(text);
        // The drop point lies 4 pixels in from the right edge, at half height, so it is inside the
        // box. Enter, move and drop are sent in the order a real drag produces them, and all three
        // use the same QMimeData, which lives until the function returns.
        const QPointF at(box->width() - 4, box->height() / 2);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        return;
    }
    }
}

}  // namespace vq::setup::test

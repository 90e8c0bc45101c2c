// A key pressed with Alt types nothing into any box of the program and of its two libraries,
// whether a command answers to it greyed or none does: the login's Password box (where a typed
// character would then spend a try), the boxes of the entry window, the search box of the
// documents finder that F5 opens from Apply To (the lookup library), the name boxes of Custom
// Receipt Styles; the setup library's wizard is driven the same way by its own tests. Keys are
// sent to the focused box of the shown window, as the clerk presses them.

#include "endtoend/ClerkFixture.h"

#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/ui/Modal.h"
#include "support/ClerkKeys.h"
#include "support/LoginInput.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

namespace vq::test {

namespace {

// The box given the focus by a click, then each key pressed with Alt: the box holds what it held.
void expectNothingTyped(QLineEdit* box, const QList<Qt::Key>& letters)
{
    ASSERT_TRUE(box);
    keys::click(box);
    ASSERT_EQ(QApplication::focusWidget(), box);
    const QString held = box->text();
    for (const Qt::Key letter : letters) {
        SCOPED_TRACE(QKeySequence(letter).toString().toStdString());
        keys::press(letter, Qt::AltModifier);
        EXPECT_EQ(box->text(), held);
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}

}  // namespace

TEST_F(ClerkTest, AKeyPressedWithAltTypesNothingInAnyBox)
{
    core::frmLogin& l = freshStart("SAMLTD");
    messageBoxes().clear();
    keys::showActive(l);
    entry54::frmVQ54* w = nullptr;
    // The boxes, each reached as the clerk reaches it and handed to `check`, against the keys
    // pressed with Alt there (none the box's window gives an enabled command).
    struct Box {
        const char* what;
        QList<Qt::Key> letters;
        std::function<void(const std::function<void(QLineEdit*)>& check)> reach;
    };
    const Box table[] = {
        {"login, Password (empty: OK greyed)",
         {Qt::Key_O, Qt::Key_C, Qt::Key_P, Qt::Key_K, Qt::Key_Q, Qt::Key_1},
         [&](const auto& check) {
             check(l.txtPassword);
             EXPECT_FALSE(l.twbOK->isEnabled());
             EXPECT_TRUE(boxes().empty()) << shownBoxes();
             signOn("SAMLTD", "ADMIN", "ADMIN");
             EXPECT_TRUE(boxes().empty()) << "no try spent: " << shownBoxes();
             ASSERT_TRUE(entry54::frmVQ54::current()) << "signed on at the first try";
             w = &window54();
             keys::showActive(*w);
         }},
        {"entry, Description", {Qt::Key_O, Qt::Key_P, Qt::Key_K, Qt::Key_Q, Qt::Key_1, Qt::Key_Y},
         [&](const auto& check) {
             ASSERT_TRUE(w);
             keys::click(w->twbEnNew);
             keys::click(w->txtEntDesc);
             keys::press(Qt::Key_P, Qt::ControlModifier);  // a prepayment
             keys::type(QStringLiteral("Deposit"));
             check(w->txtEntDesc);
         }},
        {"entry, Customer Number", {Qt::Key_O, Qt::Key_P, Qt::Key_K, Qt::Key_Q, Qt::Key_1, Qt::Key_Y},
         [&](const auto& check) {
             keys::click(w->txtCustomer);
             keys::type(QStringLiteral("1100"));
             check(w->txtCustomer);
             keys::press(Qt::Key_Tab);
             keys::type(QStringLiteral("50"));
             keys::press(Qt::Key_Tab);
             ASSERT_EQ(w->entry().customer.strCustID, "1100");
         }},
        {"documents finder (F5 from Apply To), search box", {Qt::Key_O, Qt::Key_P, Qt::Key_K, Qt::Key_Q, Qt::Key_1, Qt::Key_Y},
         [&](const auto& check) {
             bool shown = false;
             ui::queueModalScript([&](QWidget& finder) {
                 shown = true;
                 keys::showActive(finder);
                 auto* search = finder.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
                 check(search);
                 keys::click(finder.findChild<controls::ArrowButton*>(QStringLiteral("twbCancel")));
             });
             keys::click(w->kqeTaxGroup);
             keys::press(Qt::Key_F5);
             EXPECT_TRUE(shown) << "F5 opened the finder";
             keys::showActive(*w);
         }},
        {"Custom Receipt Styles, a name box", {Qt::Key_P, Qt::Key_Q, Qt::Key_1, Qt::Key_Y, Qt::Key_J},
         [&](const auto& check) {
             bool shown = false;
             ui::queueModalScript([&](QWidget& styles) {
                 shown = true;
                 keys::showActive(styles);
                 auto* use = styles.findChild<QCheckBox*>(QStringLiteral("chkCustom2"));
                 if (!use->isChecked()) keys::click(use);
                 check(styles.findChild<QLineEdit*>(QStringLiteral("txtCustom2")));
                 styles.close();
             });
             w->mnuFileReceiptCustom->trigger();
             EXPECT_TRUE(shown);
         }},
    };
    for (const Box& box : table) {
        SCOPED_TRACE(box.what);
        box.reach([&](QLineEdit* b) { expectNothingTyped(b, box.letters); });
        if (HasFatalFailure()) return;
    }
}

}  // namespace vq::test

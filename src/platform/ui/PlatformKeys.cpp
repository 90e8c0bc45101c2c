/*
 * Installs one application-wide event filter when the application object is made, at most once per
 * application. As each menu is polished, the filter gives it a shared proxy of the application's
 * style, which lets the arrow keys land on disabled items and tints such an item. Outside menus
 * and menu bars, it replaces each Alt key press that carries a printable character with the same
 * press without text, sent to the same widget. Shortcuts and key handlers therefore see the key,
 * but nothing is typed.
 */
#include "platform/ui/PlatformKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace vq::ui {

namespace {

// The application's style, with menus whose arrows stop on greyed items, and a greyed item the
// arrows stopped on marked, so that the clerk sees where they are.
class MenuStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // A faint highlight (alpha 70 of 255) under the item, and the base style then draws the
        // greyed item over it.
        if (element == CE_MenuItem && (option->state & State_Selected) && !(option->state & State_Enabled)) {
            QColor mark = option->palette.color(QPalette::Active, QPalette::Highlight);
            mark.setAlpha(70);
            painter->fillRect(option->rect, mark);
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

class PlatformKeys final : public QObject {
public:
    explicit PlatformKeys(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees every event of the application, and objects that are not widgets pass
        // through.
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Polish) {
            if (auto* menu = qobject_cast<QMenu*>(widget)) useMenuStyle(*menu);
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // A menu finds its items by the characters of Alt keys too.
        if (!isCommandKey(*key) || qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget)) return false;
        // The same key without its character goes on in its place, to the box and the window
        // around it.
        QKeyEvent command(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                          key->nativeModifiers(), QString(), key->isAutoRepeat(), key->count(), key->device());
        command.setTimestamp(key->timestamp());
        // Sent at once, so the copy is handled before the original is dropped. Having no text, the
        // copy is no command key and passes this filter untouched.
        QCoreApplication::sendEvent(widget, &command);
        event->setAccepted(true);
        // Returning true keeps the original event, with its character, from reaching the widget.
        return true;
    }

private:
    void useMenuStyle(QMenu& menu)
    {
        // A menu already given the style is skipped, since a menu can be polished more than once.
        if (menu.style() == menuStyle_) return;
        if (!menuStyle_) {
            // A fresh instance of the current style, made by its name, becomes the proxy's base,
            // which the proxy then owns. The filter owns the proxy.
            menuStyle_ = new MenuStyle(QStyleFactory::create(QApplication::style()->name()));
            menuStyle_->setParent(this);
        }
        menu.setStyle(menuStyle_);
    }

    QPointer<QStyle> menuStyle_;
};

void installPlatformKeys()
{
    static QPointer<PlatformKeys> installed;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // A second call, or a process with only a core application, installs nothing.
    if (!app || installed) return;
    installed = new PlatformKeys(app);
    app->installEventFilter(installed);
}

// Runs the installer as the application object is constructed, so no code has to call it.
Q_COREAPP_STARTUP_FUNCTION(installPlatformKeys)

}  // namespace

bool isCommandKey(const QKeyEvent& event)
{
    return (event.modifiers() & Qt::AltModifier) && !(event.modifiers() & Qt::ControlModifier) && !event.text().isEmpty() &&
           event.text().at(0).isPrint();
}

}  // namespace vq::ui

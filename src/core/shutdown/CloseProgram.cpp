#include "core/shutdown/CloseProgram.h"

#include "core/Globals.h"
#include "platform/shell/Shell.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramExit.h"
#include "platform/xapi/Session.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace vq::core {

namespace {

bool g_closing = false;

// Runs one shutdown step; whatever it raises, the next step runs.
template <class Step>
void ignoringFailure(Step&& step)
{
    try {
        step();
    } catch (...) {
    }
}

// The program's windows other than those named like `window`: top-level widgets, not the
// pop-ups and tips that Qt keeps as top-level widgets of its own.
std::vector<QPointer<QWidget>> otherWindows(QWidget* window)
{
    const QString name = window ? window->objectName() : QString();
    std::vector<QPointer<QWidget>> result;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) continue;
        if (w == window || (window && w->objectName() == name)) continue;
        result.emplace_back(w);
    }
    return result;
}

}  // namespace

void Close_Program(QWidget* window)
{
    if (g_closing) return;
    g_closing = true;
    struct Reset {
        ~Reset() { g_closing = false; }
    } reset;

    if (window) ignoringFailure([&] { window->setCursor(Qt::WaitCursor); });
    // Only the processes started last are ended; the references stay set.
    ignoringFailure([] {
        if (g_objHelpViewer) g_objHelpViewer->terminate();
    });
    ignoringFailure([] {
        if (g_objCalculator) g_objCalculator->terminate();
    });
    g_objFinder.reset();
    if (vqSession) {
        QString company;
        ignoringFailure([&] { company = vqSession->companyId(); });
        ignoringFailure([] { vqSession->close(); });
        // Signing off looks at the company's file once more: what the session had said was saved
        // and may be missing from it now is told, as a save tells it.
        ignoringFailure([&] {
            const QStringList missing = vqSession->mayBeMissing();
            if (missing.isEmpty()) return;
            const QString why = vqSession->whyMayBeMissing();
            ui::MsgBox(QStringLiteral("The database of company %1 was changed while you were signed on%2. Saved earlier in "
                                      "this session, and perhaps missing from it now: %3.\r\nLook for them before "
                                      "you key them again.")
                           .arg(company, why.isEmpty() ? QString() : " (" + why + ")", missing.join(QStringLiteral("; "))),
                       ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Receipts May Be Missing"));
        });
        vqSession.reset();
    }
    for (const QPointer<QWidget>& other : otherWindows(window))
        if (other) ignoringFailure([&] { other->close(); });
    ui::endProgram(0);
}

}  // namespace vq::core

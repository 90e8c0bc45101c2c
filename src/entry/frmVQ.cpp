#include "entry/frmVQ.h"

#include "app/ProgramInfo.h"
#include "app/ProgramResources.h"
#include "core/Globals.h"
#include "core/shutdown/CloseProgram.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/ui/ProgramExit.h"
#include "platform/xapi/Session.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace vq::entry {

namespace {
QPointer<frmVQ> g_instance;
}

frmVQ& frmVQ::instance()
{
    if (!g_instance) g_instance = new frmVQ;
    return *g_instance;
}

frmVQ* frmVQ::current() { return g_instance.data(); }

frmVQ::frmVQ()
{
    setObjectName(QStringLiteral("frmVQ"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Vequant - Receipt Entry"));
    setWindowIcon(programIcon());
}

void frmVQ::Form_Load()
{
    controls::setWidthTwips(*this, 10455);
    controls::setHeightTwips(*this, core::g_bolWinXP ? 8370 : 8265);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QString company;  // the first item of the company record: its ID
    try {
        if (core::vqSession) company = core::vqSession->company().id;
    } catch (const VbError&) {
        // A caption without the company text.
    }
    setWindowTitle(programName() + QStringLiteral(": ") + company + QStringLiteral(" - Receipt Entry"));
}

void frmVQ::showEvent(QShowEvent* event)
{
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    QMainWindow::showEvent(event);
}

void frmVQ::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (!ui::programEnding()) core::Close_Program(this);
}

}  // namespace vq::entry

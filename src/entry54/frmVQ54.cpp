#include "entry54/frmVQ54.h"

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

namespace vq::entry54 {

namespace {
QPointer<frmVQ54> g_instance;
}

frmVQ54& frmVQ54::instance()
{
    if (!g_instance) g_instance = new frmVQ54;
    return *g_instance;
}

frmVQ54* frmVQ54::current() { return g_instance.data(); }

frmVQ54::frmVQ54()
{
    setObjectName(QStringLiteral("frmVQ54"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Vequant - Receipt Entry"));
    setWindowIcon(programIcon());
}

void frmVQ54::Form_Load()
{
    controls::setWidthTwips(*this, 10455);
    controls::setHeightTwips(*this, core::g_bolWinXP ? 8700 : 8595);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QString company;
    try {
        if (core::vqSession) company = core::vqSession->company().name;
    } catch (const VbError&) {
        // A caption without the company name.
    }
    setWindowTitle(programName() + QStringLiteral(": ") + company + QStringLiteral(" - Receipt Entry"));
}

void frmVQ54::showEvent(QShowEvent* event)
{
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    QMainWindow::showEvent(event);
}

void frmVQ54::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (!ui::programEnding()) core::Close_Program(this);
}

}  // namespace vq::entry54

// The frame and client area of an entry window.

#include "entryparts/EntryWindowFrame.h"

#include "core/program/ProgramResources.h"

#include <QMainWindow>

namespace vq::entryparts {

QWidget* setUpEntryWindow(QMainWindow& window, const char* name, const std::function<void(QFont&)>& smallFont)
{
    window.setObjectName(QString::fromLatin1(name));
    // Qt deletes the window once it closes, and with it the returned client area, so callers must
    // not keep that pointer past the close.
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setWindowTitle(QStringLiteral("Vequant - Receipt Entry"));
    window.setWindowIcon(programIcon());
    // The client area is parented to the window, and the font `smallFont` edits is a copy of the
    // area's inherited font, set back so its controls inherit it.
    auto* form = new QWidget(&window);
    form->setObjectName(QString::fromLatin1(name) + QStringLiteral("Form"));
    QFont font = form->font();
    smallFont(font);
    form->setFont(font);
    window.setCentralWidget(form);
    return form;
}

}  // namespace vq::entryparts

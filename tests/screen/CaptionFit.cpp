#include "screen/CaptionFit.h"

#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionButton>
#include <QTreeWidget>
#include <algorithm>
#include <optional>

namespace vq::test {

namespace {

// The part of `w` that can be seen: its rectangle clipped by each parent up to the window, in
// the window's coordinates (empty when the control lies outside the window on purpose).
QRect seenPart(const QWidget& w, const QWidget& window)
{
    QRect r = w.rect();
    const QWidget* current = &w;
    while (current != &window && current->parentWidget()) {
        r.translate(current->pos());
        current = current->parentWidget();
        r &= current->rect();
    }
    return r;
}

// A caption as it is drawn: "&" marks the accelerator, "&&" is one ampersand.
QString drawnText(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        out += caption.at(i);
    }
    return out;
}

QString describe(const QWidget& w, const QString& text, QSize needed, QSize has)
{
    const QString name = w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
    return QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
        .arg(name, text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(has.width())
        .arg(has.height());
}

// The control stacked over the caption's text, if any: a sibling shown above it that covers part
// of where the text is drawn. A control that covers the whole caption hides it on purpose; one
// that only touches the text's side bearing (two pixels) covers no ink.
const QWidget* coveredBy(const QWidget& w, QSize needed, Qt::Alignment alignment)
{
    const QWidget* parent = w.parentWidget();
    if (!parent) return nullptr;
    const QRect text = QStyle::alignedRect(w.layoutDirection(), alignment, needed.boundedTo(w.size()), w.geometry());
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(&w)) + 1; i < siblings.size(); ++i) {
        const auto* above = qobject_cast<const QWidget*>(siblings.at(i));
        if (!above || above->isWindow() || !above->isVisibleTo(parent)) continue;
        const QRect covered = above->geometry() & text;
        if (above->geometry().contains(w.geometry())) continue;
        if (covered.width() > 2 && covered.height() > 2) return above;
    }
    return nullptr;
}

bool fits(QSize needed, QSize has) { return needed.width() <= has.width() && needed.height() <= has.height(); }

// What a label's text needs: its size hint on one line; wrapped, the widest word and the height
// at the width it has. A text that ends in "…" was shortened on purpose to its place.
std::optional<QSize> labelNeeds(const QLabel& label, QSize has)
{
    if (label.text().isEmpty() || label.text().contains(QChar(0x2026))) return std::nullopt;
    if (!label.wordWrap()) return label.sizeHint();
    const QFontMetrics fm = label.fontMetrics();
    int widest = 0;
    for (const QString& word : label.text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, fm.horizontalAdvance(word));
    const int edges = 2 * (label.frameWidth() + label.margin());
    return QSize(widest + edges, label.heightForWidth(has.width()));
}

// What a push button's caption needs inside the button's face.
QString pushButtonCut(const QAbstractButton& b, const QWidget& window)
{
    const QString text = drawnText(b.text());
    if (text.isEmpty()) return {};
    QStyleOptionButton opt;
    opt.initFrom(&b);
    opt.text = b.text();
    opt.icon = b.icon();
    opt.iconSize = b.iconSize();
    QRect face = b.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &b);
    const QRect seen = seenPart(b, window).translated(-b.mapTo(&window, QPoint(0, 0)));
    face &= seen;
    const QFontMetrics fm = b.fontMetrics();
    QSize needed(fm.horizontalAdvance(text), fm.height());
    if (!b.icon().isNull()) needed.rwidth() += b.iconSize().width() + 4;
    return fits(needed, face.size()) ? QString() : describe(b, text, needed, face.size());
}

// The caption columns of a list of captions and values: every column but the last.
QStringList listCaptionsCut(const QTreeWidget& tree)
{
    QStringList cut;
    const int margin = 2 * (tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree) + 1);
    const int indent = tree.rootIsDecorated() ? tree.indentation() : 0;
    for (int c = 0; c + 1 < tree.columnCount(); ++c) {
        if (tree.isColumnHidden(c)) continue;
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = tree.topLevelItem(i);
            const QString text = item->text(c);
            if (text.isEmpty()) continue;
            const QFontMetrics fm(item->font(c));
            const QSize needed(fm.horizontalAdvance(text) + margin + (c == 0 ? indent : 0), fm.height());
            const QSize has(tree.columnWidth(c), tree.visualItemRect(item).height());
            if (!fits(needed, has)) cut << describe(tree, text, needed, has);
        }
    }
    return cut;
}

// The caption row of a grid: each shown column's caption against the column's width.
QStringList gridCaptionsCut(const QHeaderView& header)
{
    QStringList cut;
    const int margin = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || header.sectionSize(section) == 0) continue;
        const QString text = header.model()->headerData(section, header.orientation()).toString().trimmed();
        if (text.isEmpty()) continue;
        const QSize needed(header.fontMetrics().horizontalAdvance(text) + margin, header.fontMetrics().height());
        const QSize has(header.sectionSize(section), header.height());
        if (!fits(needed, has)) cut << describe(header, text, needed, has);
    }
    return cut;
}

// A figure in a text box: its text area (inside the frame and the box's own margins) against the
// figure's width. Other texts of a box may scroll within it as they are typed.
QString figureCut(const QLineEdit& box, const QWidget& window)
{
    static const QRegularExpression figure(QStringLiteral("^-?[0-9][0-9,]*(\\.[0-9]+)?$"));
    const QString text = box.text().trimmed();
    if (!figure.match(text).hasMatch()) return {};
    QStyleOptionFrame opt;
    opt.initFrom(&box);
    opt.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &box) : 0;
    QRect area = box.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &box);
    area = area.marginsRemoved(box.textMargins()).adjusted(2, 0, -2, 0);  // the box's own side margins
    const QRect seen = seenPart(box, window).translated(-box.mapTo(&window, QPoint(0, 0)));
    area &= seen;
    const QSize needed(box.fontMetrics().horizontalAdvance(text), box.fontMetrics().height());
    return needed.width() <= area.width() ? QString() : describe(box, text, needed, area.size());
}

}  // namespace

QStringList captionsCutOff(QWidget& window)
{
    QStringList cut;
    // A message box's title, drawn by the window system in the title bar, against its width.
    if (qobject_cast<QMessageBox*>(&window) && window.width() < ui::titleBarWidth(window.windowTitle()))
        cut << QStringLiteral("title: \"%1\" needs %2, has %3")
                   .arg(window.windowTitle())
                   .arg(ui::titleBarWidth(window.windowTitle()))
                   .arg(window.width());
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window)) continue;
        const QRect seen = seenPart(*w, window);
        if (seen.isEmpty()) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const auto needed = labelNeeds(*label, seen.size());
            if (!needed) continue;
            if (!fits(*needed, seen.size())) cut << describe(*label, label->text(), *needed, seen.size());
            else if (const QWidget* above = coveredBy(*label, *needed, label->alignment()))
                cut << describe(*label, label->text(), *needed, seen.size()) + QStringLiteral(", under ") + above->objectName();
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* box = static_cast<QAbstractButton*>(w);
            if (box->text().isEmpty() || box->text().endsWith(QChar(0x2026))) continue;
            const QSize needed(box->sizeHint().width(), box->fontMetrics().height());
            if (!fits(needed, seen.size())) cut << describe(*box, drawnText(box->text()), needed, seen.size());
            else if (const QWidget* above = coveredBy(*box, needed, Qt::AlignLeft | Qt::AlignVCenter))
                cut << describe(*box, drawnText(box->text()), needed, seen.size()) + QStringLiteral(", under ") + above->objectName();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            const QString problem = pushButtonCut(*button, window);
            if (!problem.isEmpty()) cut << problem;
        } else if (auto* header = qobject_cast<QHeaderView*>(w); header && header->orientation() == Qt::Horizontal) {
            cut << gridCaptionsCut(*header);
        } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            cut << listCaptionsCut(*tree);
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            if (const QString problem = figureCut(*box, window); !problem.isEmpty()) cut << problem;
        }
    }
    return cut;
}

}  // namespace vq::test

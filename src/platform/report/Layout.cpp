/*
 * Lays a bound report out into pages of drawing operations. renderBand turns each band into a
 * Chunk: it evaluates the band's elements, gives back blank strips and pushes elements below
 * stretched ones down, while subreports become chunks that carry break points. run feeds the
 * title, headers, one detail chunk per row, footers and summary through place. place splits chunks
 * at their breaks or moves on with finishPage and startPage, which share page_, y_ and freshY_.
 * Texts that need the page count are recorded in deferred_ and evaluated again once every page
 * exists.
 */
#include "platform/report/Layout.h"

#include "platform/report/TextMetrics.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <map>

namespace vq::report {

// A line's top is whichever of its two ends is higher; every other kind uses its rectangle's top.
// place and renderBand compare this value with break heights and band bottoms.
double DrawOp::top() const
{
    return type == Type::Line ? std::min(line.y1(), line.y2()) : rect.top();
}

// A page number out of range gives an empty list. Only Text operations are collected, in the order
// they were pushed onto the page.
QStringList PageSet::texts(int page) const
{
    QStringList out;
    if (page < 0 || page >= int(pages.size())) return out;
    for (const DrawOp& op : pages[page].ops)
        if (op.type == DrawOp::Type::Text) out << op.text;
    return out;
}

namespace {

// Tolerance in points for comparing positions, so rounding in heights does not move an element
// across a break or a strip edge.
constexpr double Epsilon = 0.01;

struct Chunk;

// A height inside a chunk where a page may break (between the bands of a subreport), and what
// is drawn again at the top of the next page when it does (the subreport's column header).
struct Break {
    double at = 0;
    std::shared_ptr<const Chunk> repeat;
};

// A laid-out stretch of a page: operations relative to its top left, its height, and where a
// page may break inside it.
struct Chunk {
    std::vector<DrawOp> ops;
    double height = 0;
    std::vector<Break> breaks;

    // Both rect and line are moved, whatever the kind, because each kind reads only one of them
    // when drawn. Breaks follow dy only, since a break is a height.
    void translate(double dx, double dy)
    {
        for (DrawOp& op : ops) {
            op.rect.translate(dx, dy);
            op.line.translate(dx, dy);
        }
        for (Break& b : breaks) b.at += dy;
    }

    // A repeated header is held relative to the subreport's own left edge, so when dx is non-zero
    // a shifted copy is made instead of moving the shared one. Example: a subreport placed at
    // x=40, y=100 with a break at 30 gives a break at 130 whose header sits 40 to the right.
    void append(const Chunk& other, double dx, double dy)
    {
        for (DrawOp op : other.ops) {
            op.rect.translate(dx, dy);
            op.line.translate(dx, dy);
            ops.push_back(std::move(op));
        }
        for (const Break& b : other.breaks) {
            Break moved{b.at + dy, b.repeat};
            if (b.repeat && dx != 0) {
                auto shifted = std::make_shared<Chunk>(*b.repeat);
                shifted->translate(dx, 0);
                moved.repeat = std::move(shifted);
            }
            breaks.push_back(std::move(moved));
        }
    }
};

// A text that shows the page count, filled in once every page is laid out.
struct Deferred {
    const Element* element;
    // The binding, row and page the text was first evaluated with, so it can be evaluated again
    // with the same inputs once pageCount_ is final.
    BoundReport report;
    int row;
    int pageNumber;
};

// One element of a band while the band is laid out.
struct Item {
    const Element* e = nullptr;
    bool visible = false;
    // A whitespace-only text is both visible and blank; an unprinted element is blank and not
    // visible.
    bool blank = false;
    bool figure = false;  // shows an amount: set smaller where too wide, never cut
    QString text;
    double newTop = 0, newBottom = 0;  // after blank lines are given back
    double height = 0;                 // after stretching
    double extra = 0;                  // pushed down by stretched elements above
    Chunk sub;
};

class Layouter {
public:
    Layouter(const SubreportSource& subreports, const QDate& printDate)
        : subreports_(subreports), printDate_(printDate)
    {
    }

    PageSet run(const BoundReport& report);

private:
    // Running sums are kept per definition in sums_ and handed over by pointer, so every band of
    // one definition shares them across calls. resize only sets the size to the column count and
    // keeps existing sums.
    EvalContext context(const BoundReport& r, int row, int pageNumber)
    {
        EvalContext c;
        c.data = r.data;
        c.columnMap = r.columnMap;
        auto& sums = sums_[r.definition];
        sums.resize(r.definition->columns.size());
        c.sums = &sums;
        c.parameterValues = r.parameterValues;
        c.row = row;
        c.pageNumber = pageNumber;
        c.pageCount = pageCount_;
        c.printDate = printDate_;
        return c;
    }

    // Equal fonts share one entry, and entries are only ever appended, so every font index held by
    // a DrawOp stays valid.
    int fontIndex(const FontSpec& font)
    {
        for (int i = 0; i < int(out_.fonts.size()); ++i)
            if (out_.fonts[i] == font) return i;
        out_.fonts.push_back(font);
        return int(out_.fonts.size()) - 1;
    }

    // A report without data has no rows; callers then pass row -1 to its bands.
    static int rowCount(const BoundReport& r) { return r.data ? int(r.data->rows.size()) : 0; }

    void fillText(const BoundReport& r, Item& item, int row, int pageNumber);
    Chunk renderBand(const BoundReport& r, const Band& band, int row, int pageNumber);
    Chunk renderSubreport(const Element& e, int pageNumber);
    void textOp(Chunk& chunk, const Item& item, double top, double height, int deferred);
    static bool usesMoney(const Expression& expression, const ReportDefinition& definition);
    static bool holdsAmount(const QString& text);
    // The font `font` set smaller where `text` is wider than `width` in it.
    int fittingFont(int font, const QString& text, double width);

    // Page flow of the main report.
    enum class Phase { Title, Detail, Summary };
    double bottomLimit(Phase phase) const;
    void place(Chunk chunk, Phase phase);
    void putChunk(const Chunk& chunk, double top);
    void startPage(Phase phase);
    void finishPage(Phase phase);

    const SubreportSource& subreports_;
    QDate printDate_;
    PageSet out_;
    TextMetrics metrics_;
    std::map<const ReportDefinition*, std::vector<std::optional<Decimal>>> sums_;
    std::vector<Deferred> deferred_;
    // Stays 1 during layout; run sets the real count before refilling deferred texts.
    int pageCount_ = 1;

    BoundReport main_;
    const ReportDefinition* def_ = nullptr;
    Page page_;
    // Next free height on page_, in points from the page's top edge.
    double y_ = 0;
    double freshY_ = 0;       // where the page's own content starts, below its headers
    bool columnHeaderOnPage_ = false;
    // nextRow_ is the row about to be placed and lastRowOnPage_ the last row placed on the current
    // page (-1 when none); headers and footers are evaluated with these.
    int nextRow_ = 0;
    int lastRowOnPage_ = -1;
};

// figure is set for numeric or money values, for expressions that sum or read a money column, or
// for text that looks like an amount, so textOp shrinks such text instead of eliding it.
void Layouter::fillText(const BoundReport& r, Item& item, int row, int pageNumber)
{
    const Element& e = *item.e;
    if (e.kind == ElementKind::StaticText) {
        item.text = e.text;
        return;
    }
    const Value v = evaluate(e.expression, context(r, row, pageNumber));
    item.text = displayText(v, e.pattern ? &*e.pattern : nullptr);
    item.figure = v.type == Value::Type::Money || v.type == Value::Type::Number ||
                  usesMoney(e.expression, *r.definition) || holdsAmount(item.text);
}

// Column terms whose index lies outside the definition's columns are skipped rather than read.
bool Layouter::usesMoney(const Expression& expression, const ReportDefinition& definition)
{
    for (const ExpressionTerm& term : expression.terms) {
        if (term.kind == ExpressionTerm::Kind::Sum) return true;
        if (term.kind == ExpressionTerm::Kind::Column && term.index >= 0 && term.index < int(definition.columns.size()) &&
            definition.columns[std::size_t(term.index)].kind == ColumnKind::Money)
            return true;
    }
    return false;
}

bool Layouter::holdsAmount(const QString& text)
{
    // An amount as money is shown: digits grouped by commas, two decimals ("1,025.64").
    static const QRegularExpression amount(QStringLiteral("\\d\\.\\d\\d(?!\\d)"));
    return amount.match(text).hasMatch();
}

int Layouter::fittingFont(int font, const QString& text, double width)
{
    const FontSpec& spec = out_.fonts[std::size_t(font)];
    const double needed = metrics_.width(spec, text);
    // Example: 10 pt text measuring 120 in a field 100 wide becomes 10 × 100 / 120 × 0.995 ≈ 8.29
    // pt.
    if (needed <= width || needed <= 0) return font;
    FontSpec smaller = spec;
    // A hair under the exact ratio, so that rounding never leaves it a fraction too wide.
    smaller.size = spec.size * width / needed * 0.995;
    return fontIndex(smaller);
}

// The operation spans the element's x and width at the given top and stretched height. A
// stretching text wraps. A text without a line break is set on one line and shrunk or elided to
// the box width. A multi-line text that does not stretch gets neither. Clipping is off in every
// case.
void Layouter::textOp(Chunk& chunk, const Item& item, double top, double height, int deferred)
{
    const Element& e = *item.e;
    DrawOp op;
    op.type = DrawOp::Type::Text;
    op.rect = QRectF(e.box.x(), top, e.box.width(), height);
    op.font = fontIndex(e.font);
    op.color = e.color;
    op.flags = (e.hAlign == HAlign::Left ? Qt::AlignLeft : e.hAlign == HAlign::Center ? Qt::AlignHCenter : Qt::AlignRight) |
               (e.vAlign == VAlign::Top ? Qt::AlignTop : e.vAlign == VAlign::Middle ? Qt::AlignVCenter : Qt::AlignBottom);
    op.text = item.text;
    if (e.stretch) {
        op.flags |= Qt::TextWordWrap;
    } else if (!item.text.contains(u'\n')) {
        op.flags |= Qt::TextSingleLine;
        // Text too wide for its field ends in an ellipsis; an amount is never cut: it is set
        // smaller until it fits.
        if (item.figure) op.font = fittingFont(op.font, item.text, e.box.width());
        else op.text = metrics_.elided(out_.fonts[op.font], item.text, e.box.width());
    }
    op.flags |= Qt::TextDontClip;
    op.deferredIndex = deferred;
    chunk.ops.push_back(std::move(op));
}

// Works in four passes: find each element's visibility and text, remove blank strips, push
// elements down below grown ones, then emit operations at their new tops.
Chunk Layouter::renderBand(const BoundReport& r, const Band& band, int row, int pageNumber)
{
    std::vector<Item> items;
    items.reserve(band.elements.size());
    for (const Element& e : band.elements) {
        Item item;
        item.e = &e;
        // An element with a print-when expression is printed only when that expression is not
        // blank.
        const bool printed = !e.printWhen || !evaluate(*e.printWhen, context(r, row, pageNumber)).isBlank();
        const bool textual = e.kind == ElementKind::StaticText || e.kind == ElementKind::TextField;
        if (printed && textual) fillText(r, item, row, pageNumber);
        item.visible = printed && (!textual || !item.text.isEmpty());
        item.blank = !printed || (textual && item.text.trimmed().isEmpty());
        items.push_back(std::move(item));
    }

    // Blank elements that give their strip back, where nothing else stands in that strip.
    auto span = [](const Element& e) { return std::pair(e.box.top(), std::max(e.box.bottom(), e.box.top() + Epsilon)); };
    std::vector<std::pair<double, double>> strips;
    for (const Item& item : items) {
        // A strip is given back only when no element overlaps it by more than Epsilon, apart from
        // other blank elements that remove their line.
        if (!item.blank || !item.e->removeLineWhenBlank) continue;
        const auto [a, b] = span(*item.e);
        bool shared = false;
        for (const Item& other : items) {
            if (&other == &item || (other.blank && other.e->removeLineWhenBlank)) continue;
            const auto [oa, ob] = span(*other.e);
            if (oa < b - Epsilon && ob > a + Epsilon) shared = true;
        }
        if (!shared) strips.emplace_back(a, b);
    }
    // Overlapping or touching strips are merged so that shared space is removed once: 10–20 and
    // 15–30 become 10–30.
    std::sort(strips.begin(), strips.end());
    std::vector<std::pair<double, double>> merged;
    for (const auto& s : strips) {
        if (!merged.empty() && s.first <= merged.back().second) merged.back().second = std::max(merged.back().second, s.second);
        else merged.push_back(s);
    }
    // Subtracts every merged strip lying wholly above y, and the part of a strip that y falls
    // inside. With one strip 10–30, y=40 becomes 20 and y=25 becomes 10.
    auto shifted = [&](double y) {
        double removed = 0;
        for (const auto& [a, b] : merged) {
            if (b <= y) removed += b - a;
            else if (a < y) removed += y - a;
        }
        return y - removed;
    };

    // Stretching: wrapped text and subreports grow; what lies below them moves down.
    for (Item& item : items) {
        const Element& e = *item.e;
        item.newTop = shifted(e.box.top());
        item.newBottom = shifted(e.box.bottom());
        item.height = e.box.height();
        if (!item.visible) continue;
        if (e.kind == ElementKind::Subreport) {
            item.sub = renderSubreport(e, pageNumber);
            item.height = std::max(item.height, item.sub.height);
        } else if (e.stretch) {
            item.height = std::max(item.height, metrics_.wrappedHeight(e.font, item.text, e.box.width()));
        }
    }
    std::vector<Item*> order;
    for (Item& item : items)
        if (item.visible) order.push_back(&item);
    std::stable_sort(order.begin(), order.end(), [](const Item* a, const Item* b) { return a->newTop < b->newTop; });
    double maxPush = 0;
    // An item is pushed by the largest extra plus growth of any grown item above it that ends at
    // or above its top. Working in top order lets pushes chain: if A (0–20) grows by 30 and B at
    // 20 grows by 10, C below B is pushed 40.
    for (size_t i = 0; i < order.size(); ++i) {
        Item& item = *order[i];
        for (size_t j = 0; j < i; ++j) {
            const Item& above = *order[j];
            const double growth = above.height - above.e->box.height();
            if (growth > Epsilon && above.newBottom <= item.newTop + Epsilon)
                item.extra = std::max(item.extra, above.extra + growth);
        }
        maxPush = std::max(maxPush, item.extra + item.height - item.e->box.height());
    }

    Chunk chunk;
    // The height after removed strips plus the largest push, raised further if any element reaches
    // lower.
    chunk.height = shifted(band.height) + maxPush;
    for (Item* item : order) {
        const Element& e = *item->e;
        const double top = item->newTop + item->extra;
        chunk.height = std::max(chunk.height, top + item->height);
        switch (e.kind) {
        case ElementKind::StaticText:
        case ElementKind::TextField: {
            int deferred = -1;
            // The text is drawn now with a page count of 1 and recorded, so run can evaluate it
            // again with the real count.
            if (e.kind == ElementKind::TextField && e.expression.usesPageCount()) {
                deferred = int(deferred_.size());
                deferred_.push_back(Deferred{&e, r, row, pageNumber});
            }
            textOp(chunk, *item, top, item->height, deferred);
            break;
        }
        case ElementKind::Line: {
            DrawOp op;
            op.type = DrawOp::Type::Line;
            // The slope comes from the box: the line runs from its top left to its bottom right.
            op.line = QLineF(e.box.left(), top, e.box.right(), top + e.box.height());
            op.color = e.lineColor;
            op.width = e.lineWidth;
            op.penStyle = e.lineStyle;
            chunk.ops.push_back(std::move(op));
            break;
        }
        case ElementKind::Rectangle: {
            DrawOp op;
            op.type = DrawOp::Type::Rect;
            op.rect = QRectF(e.box.left(), top, e.box.width(), e.box.height());
            op.color = e.lineColor;
            op.fill = e.fill;
            op.width = e.lineWidth;
            op.penStyle = e.lineStyle;
            op.radius = e.radius;
            chunk.ops.push_back(std::move(op));
            break;
        }
        case ElementKind::Image: {
            DrawOp op;
            op.type = DrawOp::Type::Image;
            op.rect = QRectF(e.box.left(), top, e.box.width(), e.box.height());
            op.image = e.image;
            op.keepAspect = e.keepAspect;
            chunk.ops.push_back(std::move(op));
            break;
        }
        // The subreport's breaks are copied in with its operations, at the element's left and
        // pushed top.
        case ElementKind::Subreport: chunk.append(item->sub, e.box.left(), top); break;
        }
    }
    // Operations at the chunk's bottom edge are marked so that place keeps them above a break,
    // with the band they close.
    for (DrawOp& op : chunk.ops)
        if (op.top() >= chunk.height - Epsilon) op.onBandBottom = true;
    return chunk;
}

// Stacks the subreport's bands into one chunk. Title and column header use row 0 (or -1 without
// rows), detail bands use one row each, and the column footer and summary use the last row. Breaks
// at height 0 are never added.
Chunk Layouter::renderSubreport(const Element& e, int pageNumber)
{
    const BoundReport sub = subreports_(e);
    const int rows = rowCount(sub);
    const int last = rows - 1;
    Chunk whole;
    std::shared_ptr<const Chunk> header;
    // Adds a band; `breakBefore`: a page may break above it, `repeat`: and the column header
    // is drawn again at the top of the next page.
    auto add = [&](BandType type, int row, bool breakBefore, bool repeat) {
        const Band* band = sub.definition->band(type);
        if (!band) return;
        Chunk c = renderBand(sub, *band, row, pageNumber);
        if (type == BandType::ColumnHeader) header = std::make_shared<const Chunk>(c);
        // Detail bands repeat the header captured when ColumnHeader was added; without that band
        // header stays null.
        if (breakBefore && whole.height > Epsilon) whole.breaks.push_back(Break{whole.height, repeat ? header : nullptr});
        whole.append(c, 0, whole.height);
        whole.height += c.height;
    };
    add(BandType::Title, rows ? 0 : -1, false, false);
    add(BandType::ColumnHeader, rows ? 0 : -1, true, false);
    // The column header stays with the first row.
    for (int row = 0; row < rows; ++row) add(BandType::Detail, row, row > 0, true);
    add(BandType::ColumnFooter, last, true, false);
    add(BandType::Summary, last, true, false);
    return whole;
}

// The limit is the page height less the bottom margin and page footer. During details, while a
// column header is on the page, the column footer is taken off too, so it still fits when the page
// closes. Example: 842 − 36 − 30 = 776.
double Layouter::bottomLimit(Phase phase) const
{
    if (def_->autoHeight) return std::numeric_limits<double>::max();
    double limit = def_->pageHeight - def_->bottomMargin;
    if (const Band* f = def_->band(BandType::PageFooter)) limit -= f->height;
    if (phase == Phase::Detail && columnHeaderOnPage_)
        if (const Band* f = def_->band(BandType::ColumnFooter)) limit -= f->height;
    return limit;
}

void Layouter::putChunk(const Chunk& chunk, double top)
{
    for (DrawOp op : chunk.ops) {
        op.rect.translate(def_->leftMargin, top);
        op.line.translate(def_->leftMargin, top);
        page_.ops.push_back(std::move(op));
    }
}

// Loops until the chunk is placed. It goes whole when it fits; otherwise it is split at the lowest
// break that fits and the rest goes to a new page. Without such a break, the whole chunk moves to
// a new page. Only on an empty page is an oversize chunk drawn overflowing.
void Layouter::place(Chunk chunk, Phase phase)
{
    while (true) {
        const double limit = bottomLimit(phase);
        if (y_ + chunk.height <= limit + Epsilon) {
            putChunk(chunk, y_);
            y_ += chunk.height;
            return;
        }
        // Break inside the chunk at the lowest point that still fits, when it has one.
        const Break* at = nullptr;
        for (const Break& b : chunk.breaks)
            if (b.at > Epsilon && y_ + b.at <= limit + Epsilon && (!at || b.at > at->at)) at = &b;
        if (at) {
            const double cut = at->at;
            const std::shared_ptr<const Chunk> repeat = at->repeat;
            Chunk first, rest;
            // Everything below the cut moves by the header height minus the cut. Example: cut 300
            // with a 20-high header gives −280, so an operation at 310 lands at 30.
            if (repeat) rest = *repeat;
            const double offset = rest.height - cut;
            for (DrawOp& op : chunk.ops) {
                // An operation at its band's bottom edge right at the cut stays above.
                const bool above = op.top() < cut - Epsilon || (op.onBandBottom && op.top() < cut + Epsilon);
                if (above) {
                    first.ops.push_back(std::move(op));
                } else {
                    op.rect.translate(0, offset);
                    op.line.translate(0, offset);
                    rest.ops.push_back(std::move(op));
                }
            }
            for (const Break& b : chunk.breaks)
                if (b.at > cut + Epsilon) rest.breaks.push_back(Break{b.at + offset, b.repeat});
            first.height = cut;
            rest.height = chunk.height + offset;
            putChunk(first, y_);
            y_ += cut;
            chunk = std::move(rest);
        } else if (y_ <= freshY_ + Epsilon) {
            // Taller than a whole page and nowhere to break: drawn as it is.
            putChunk(chunk, y_);
            y_ += chunk.height;
            return;
        }
        finishPage(phase);
        startPage(phase);
    }
}

// The page header is drawn on every page except the first during the Title phase, where run draws
// it after the title. The column header is drawn whenever details are placed. freshY_ marks an
// empty page for place.
void Layouter::startPage(Phase phase)
{
    page_ = Page{};
    page_.size = QSizeF(def_->pageWidth, def_->pageHeight);
    y_ = def_->topMargin;
    lastRowOnPage_ = -1;
    columnHeaderOnPage_ = false;
    const int pageNumber = int(out_.pages.size()) + 1;
    const int rows = rowCount(main_);
    // The row about to be placed, clamped to the last row, or -1 without rows.
    const int headerRow = rows ? std::min(nextRow_, rows - 1) : -1;
    if (pageNumber > 1 || phase != Phase::Title) {
        if (const Band* b = def_->band(BandType::PageHeader)) {
            Chunk c = renderBand(main_, *b, headerRow, pageNumber);
            putChunk(c, y_);
            y_ += c.height;
        }
    }
    if (phase == Phase::Detail) {
        if (const Band* b = def_->band(BandType::ColumnHeader)) {
            Chunk c = renderBand(main_, *b, headerRow, pageNumber);
            putChunk(c, y_);
            y_ += c.height;
        }
        columnHeaderOnPage_ = true;
    }
    freshY_ = y_;
}

// The column footer goes directly below the content. The page footer goes at the page bottom, or
// below the content on auto-height pages, which are sized to the content plus the bottom margin.
// Footers use the page's last placed row, else the next row.
void Layouter::finishPage(Phase phase)
{
    const int pageNumber = int(out_.pages.size()) + 1;
    const int rows = rowCount(main_);
    const int footerRow = lastRowOnPage_ >= 0 ? lastRowOnPage_ : (rows ? std::min(nextRow_, rows - 1) : -1);
    if (phase == Phase::Detail && columnHeaderOnPage_) {
        if (const Band* b = def_->band(BandType::ColumnFooter)) {
            Chunk c = renderBand(main_, *b, footerRow, pageNumber);
            putChunk(c, y_);
            y_ += c.height;
        }
        columnHeaderOnPage_ = false;
    }
    if (const Band* b = def_->band(BandType::PageFooter)) {
        Chunk c = renderBand(main_, *b, footerRow, pageNumber);
        const double top = def_->autoHeight ? y_ : def_->pageHeight - def_->bottomMargin - b->height;
        putChunk(c, top);
        y_ = top + c.height;
    }
    if (def_->autoHeight) page_.size.setHeight(y_ + def_->bottomMargin);
    out_.pages.push_back(std::move(page_));
}

PageSet Layouter::run(const BoundReport& report)
{
    main_ = report;
    def_ = report.definition;
    const int rows = rowCount(report);

    startPage(Phase::Title);
    // The title uses row 0 and page 1 and may spill onto further pages.
    if (const Band* title = def_->band(BandType::Title)) place(renderBand(report, *title, rows ? 0 : -1, 1), Phase::Title);
    // Still on page 1: startPage skipped the page header there in the Title phase.
    if (out_.pages.empty()) {
        // Still on the first page: its page header follows the title.
        if (const Band* b = def_->band(BandType::PageHeader)) {
            Chunk c = renderBand(report, *b, rows ? 0 : -1, 1);
            putChunk(c, y_);
            y_ += c.height;
        }
    }
    if (const Band* detail = def_->band(BandType::Detail)) {
        if (const Band* b = def_->band(BandType::ColumnHeader)) {
            Chunk c = renderBand(report, *b, rows ? 0 : -1, int(out_.pages.size()) + 1);
            // Placed in the Title phase, so a break here does not draw a second column header.
            place(std::move(c), Phase::Title);
        }
        columnHeaderOnPage_ = true;
        freshY_ = y_;
        for (int row = 0; row < rows; ++row) {
            nextRow_ = row;
            // A page closed while row n is being placed reports row n−1, or row n when none was
            // placed on it.
            place(renderBand(report, *detail, row, int(out_.pages.size()) + 1), Phase::Detail);
            lastRowOnPage_ = row;
        }
        nextRow_ = std::max(0, rows - 1);
        // columnHeaderOnPage_ is cleared first, so bottomLimit stops reserving room and finishPage
        // does not draw the footer again.
        if (const Band* b = def_->band(BandType::ColumnFooter)) {
            Chunk c = renderBand(report, *b, rows ? rows - 1 : -1, int(out_.pages.size()) + 1);
            columnHeaderOnPage_ = false;
            place(std::move(c), Phase::Summary);
        }
        columnHeaderOnPage_ = false;
    }
    nextRow_ = std::max(0, rows - 1);
    if (const Band* summary = def_->band(BandType::Summary))
        place(renderBand(report, *summary, rows ? rows - 1 : -1, int(out_.pages.size()) + 1), Phase::Summary);
    // When the last page holds no row, its footer uses the last row.
    if (lastRowOnPage_ < 0 && rows) lastRowOnPage_ = rows - 1;
    finishPage(Phase::Summary);

    // Texts that show the page count.
    pageCount_ = int(out_.pages.size());
    for (Page& page : out_.pages) {
        for (DrawOp& op : page.ops) {
            if (op.deferredIndex < 0) continue;
            const Deferred& d = deferred_[op.deferredIndex];
            Item item;
            item.e = d.element;
            fillText(d.report, item, d.row, d.pageNumber);
            op.text = item.text;
            if (op.flags & Qt::TextSingleLine) {
                if (item.figure) op.font = fittingFont(op.font, item.text, op.rect.width());
                else op.text = metrics_.elided(out_.fonts[op.font], item.text, op.rect.width());
            }
            op.deferredIndex = -1;
        }
    }
    return std::move(out_);
}

}  // namespace

// A fresh Layouter per call keeps fonts, sums and deferred texts from carrying over between
// reports.
PageSet layoutReport(const BoundReport& report, const SubreportSource& subreports, const QDate& printDate)
{
    return Layouter(subreports, printDate).run(report);
}

}  // namespace vq::report

/*
 * Fills the finder dialog's grid from one xapi View, a page at a time, and creates that dialog on
 * first use, linking it back through finderInstance. SetFinderView binds a session and a view; for
 * certain view ids it opens a set of views composed with each other and browses that set's
 * matching view instead. Every grid data row is mirrored in rowKeys_, whose entry i belongs to
 * grid row i + 1 and holds that record's anchor field values, so the mirror must shift with each
 * insertion or removal. step runs a body, reports a VbError through reportError and returns false.
 */
#include "finder/engine/FinderEngine.h"

#include "finder/dialog/FinderDialog.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/FlexGridModel.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QStyle>
#include <algorithm>

namespace vq::finder {

FinderEngine::FinderEngine()
{
    // Class creation: all keys and the filter empty, twelve rows a page until the grid is measured.
    FinderCols.resize(1);
}

FinderEngine::~FinderEngine() = default;

FinderDialog& FinderEngine::myFinderForm()
{
    // The dialog is created on first use; dropFinderForm destroys it, and the next call creates a
    // fresh one.
    if (!form_) {
        form_ = createDialog();
        form_->finderInstance = this;
    }
    return *form_;
}

const FinderColumn& FinderEngine::column(int n) const
{
    // A bad column number raises the standard subscript error instead of reading outside the list.
    if (n < 0 || n >= int(FinderCols.size())) throw VbError::standard(err::SubscriptOutOfRange);
    return FinderCols[std::size_t(n)];
}

void FinderEngine::dropFinderForm() { form_.reset(); }

controls::FlexGridModel& FinderEngine::grid() { return myFinderForm().FinderGrid->grid(); }

xapi::View& FinderEngine::view()
{
    // This raises ObjectNotSet when no view is bound, including when SetFinderView was given a
    // null view.
    if (!FinderView) throw VbError::standard(err::ObjectNotSet);
    return *FinderView;
}

std::shared_ptr<xapi::View> FinderEngine::composedView(const QString& viewId) const
{
    // The set opened last, should the finder have been bound more than once.
    for (auto v = composedViews_.rbegin(); v != composedViews_.rend(); ++v)
        if (*v && (*v)->viewId() == viewId) return *v;
    return nullptr;
}

bool FinderEngine::step(const QString& procedure, const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (const VbError& e) {
        reportError(procedure, e);
        return false;
    }
}

void FinderEngine::operation(const QString& procedure, const std::function<void()>& body)
{
    step(procedure, body);
}

// --- binding -------------------------------------------------------------------------------------

void FinderEngine::SetFinderView(std::shared_ptr<xapi::Session> sess, std::shared_ptr<xapi::View> v,
                           const QString& maxValue, std::int16_t viewOrder)
{
    const QString procedure = QStringLiteral("SetFinderView");
    // The columns and the fixed filter are reset before the new view is bound. The two steps
    // report their errors separately, and ViewOrder and MaxKeyValue are stored even when a step
    // fails.
    FinderSession = std::move(sess);
    FinderCols.assign(1, FinderColumn{});
    FixedFieldName.clear();
    FixedFieldValue = xapi::Value();
    step(procedure, [&] { FinderView = composedSetFor(v); });
    step(procedure, [&] { view().setOrder(viewOrder); });
    ViewOrder = viewOrder;
    MaxKeyValue = maxValue;
}

std::shared_ptr<xapi::View> FinderEngine::openForSet(const char* viewId, const char* module)
{
    // Each opened view is held in composedViews_, so that it lives as long as the engine and
    // composedView can find it by id.
    if (!FinderSession) throw VbError::standard(err::ObjectNotSet);
    auto opened = FinderSession->openView(QString::fromLatin1(viewId), QString::fromLatin1(module));
    composedViews_.push_back(opened);
    return opened;
}

std::shared_ptr<xapi::View> FinderEngine::composedSetFor(const std::shared_ptr<xapi::View>& v)
{
    // A null view stays null; later calls through view() then raise ObjectNotSet.
    if (!v) return v;
    const QString id = v->viewId();
    // For these ids the caller's view is replaced by a freshly opened, composed set; each compose
    // call lists the view's partners in the order that view takes them, with nullptr in unused
    // places.
    if (id == QLatin1String("AR0042")) {
        auto batches = openForSet("AR0041", "AR");
        auto entries = openForSet("AR0042", "AR");
        auto details = openForSet("AR0044", "AR");
        auto applied = openForSet("AR0045", "AR");
        auto misc = openForSet("AR0043", "AR");
        auto process = openForSet("AR0061", "AR");
        batches->compose({entries});
        entries->compose({batches, misc, details});
        details->compose({entries, applied});
        applied->compose({details});
        misc->compose({entries});
        process->compose({batches, entries, misc, details, applied});
        return entries;
    }
    if (id == QLatin1String("IC0750")) {
        auto items = openForSet("IC0310", "IC");
        auto lines = openForSet("IC0750", "IC");
        auto units = openForSet("IC0330", "IC");
        items->compose({lines, units, nullptr, nullptr, nullptr, nullptr, nullptr});
        lines->compose({items});
        units->compose({items, nullptr, nullptr});
        return lines;
    }
    if (id == QLatin1String("TX0001") || id == QLatin1String("TX0002")) {
        auto authorities = openForSet("TX0002", "TX");
        auto classes = openForSet("TX0001", "TX");
        authorities->compose({classes});
        classes->compose({authorities});
        // Both tax ids open the same pair, and the view with the requested id is the one browsed.
        return id == QLatin1String("TX0001") ? classes : authorities;
    }
    return v;
}

void FinderEngine::SetFieldValue(const QString& Name, const xapi::Value& value)
{
    step(QStringLiteral("SetFieldValue"), [&] {
        FixedFieldName = Name;
        FixedFieldValue = value;
    });
}

// --- reporting and the variant's defaults --------------------------------------------------------

void FinderEngine::resetView()
{
    view().recordClear();
    view().recordGenerate(false);
}

void FinderEngine::putFixedField()
{
    // An empty value means no filter, so nothing is put.
    if (!FixedFieldValue.isEmpty()) view().put(FixedFieldName, FixedFieldValue);
}

void FinderEngine::putMaxKey()
{
    // Descending browses start from the highest key; the value is only a starting point, so it
    // goes in without the ERP's checks.
    view().putWithoutVerification(KeyField, MaxKeyValue);
}

void FinderEngine::updateAnchorFields()
{
    // The view's order fields identify a row; when the order has none, KeyField alone is used.
    anchorFields_ = view().orderFields();
    if (anchorFields_.isEmpty()) anchorFields_ = QStringList{KeyField};
}

// --- rows of the grid ------------------------------------------------------------------------------

RowKey FinderEngine::currentKey()
{
    RowKey key;
    // Trailing blanks are trimmed so that padded field values compare equal.
    for (const QString& f : anchorFields_) key << vb::RTrim(view().get(f).toString());
    return key;
}

QString FinderEngine::Get_FieldText(const FinderColumn& column)
{
    xapi::Field& field = view().field(column.FieldName);
    const xapi::Value value = field.value();
    QString text;
    // Presented fields show the presentation text for their stored code. A Bool uses entry 1 or 0;
    // text uses its first character's code, for example "A" gives 65; other values go through
    // Decimal and CInt. Empty text gives 0.
    if (field.typeCode() == xapi::typecode::Presented) {
        if (value.kind() == xapi::Value::Kind::Bool) {
            text = field.presentation().text(value.toBool() ? 1 : 0);
        } else {
            std::int16_t code = 0;
            if (value.isText()) {
                const QString s = value.toString();
                code = s.isEmpty() ? 0 : std::int16_t(s.at(0).unicode());
            } else {
                code = vb::CInt(Decimal(value.toInt()));
            }
            text = Pickup_Presentation_String(column, code);
        }
    } else {
        text = value.toString();
    }
    return vb::Trim(text);
}

QString FinderEngine::Pickup_Presentation_String(const FinderColumn& column, std::int16_t code)
{
    // Stays empty when no entry has the code or when an error was reported.
    QString found;
    step(QStringLiteral("Pickup_Presentation_String"), [&] {
        const xapi::PresentationList& list = view().field(column.FieldName).presentation();
        for (int i = 0; i < list.count(); ++i)
            if (list.value(i) == code) {
                found = list.text(i);
                return;
            }
    });
    return found;
}

QStringList FinderEngine::rowTexts()
{
    QStringList texts;
    for (const FinderColumn& c : FinderCols) texts << Get_FieldText(c);
    return texts;
}

void FinderEngine::writeRow(int row)
{
    controls::FlexGridModel& g = grid();
    // The grid is cut or grown to end at this row. For example, row 3 gives 4 rows: the caption
    // row plus three data rows. Its key goes to rowKeys_[2], which is resized first when it is too
    // short.
    g.setRows(row + 1);
    const QStringList texts = rowTexts();
    // Writes only as many cells as both the texts and the grid's columns allow.
    for (int c = 0; c < int(texts.size()) && c < g.Cols(); ++c) g.setTextMatrix(row, c, texts[c]);
    if (int(rowKeys_.size()) < row) rowKeys_.resize(std::size_t(row));
    rowKeys_[std::size_t(row - 1)] = currentKey();
}

void FinderEngine::insertRowAtTop()
{
    // Inserting at index 1 puts the record directly under the captions, so its key goes to the
    // front of the mirror.
    grid().AddItem(rowTexts().join(QLatin1Char('\t')), 1);
    rowKeys_.push_front(currentKey());
}

void FinderEngine::appendRow()
{
    grid().AddItem(rowTexts().join(QLatin1Char('\t')));
    rowKeys_.push_back(currentKey());
}

void FinderEngine::removeFirstRow()
{
    grid().RemoveItem(1);
    if (!rowKeys_.empty()) rowKeys_.pop_front();
}

void FinderEngine::removeLastRow()
{
    grid().RemoveItem(grid().Rows() - 1);
    if (!rowKeys_.empty()) rowKeys_.pop_back();
}

void FinderEngine::dropEmptyRowBelow()
{
    // Leaves the caption row and one data row, with one key.
    grid().setRows(2);
    rowKeys_.resize(1);
}

int FinderEngine::lastRow() { return grid().Rows() - 1; }

void FinderEngine::selectRow(int row)
{
    controls::FlexGridModel& g = grid();
    g.setRow(row);
    g.setCol(0);
    g.setRowSel(row);
    g.setColSel(g.Cols() - 1);
}

void FinderEngine::Clear_FinderGrid()
{
    controls::FlexGridModel& g = grid();
    // For example, with 13 rows n is 11: AddItem makes 14, and twelve removals of row 1 leave the
    // caption row and the empty row just added, matching the one empty key.
    const int n = g.Rows() - 2;
    g.AddItem(QString());
    for (int i = 0; i <= n; ++i) g.RemoveItem(1);
    rowKeys_.assign(1, RowKey{});
}

namespace {

// The width in twips that `caption` needs in the grid's caption row (its margins included).
int captionTwips(const controls::FlexGrid& grid, const QString& caption)
{
    const QHeaderView& header = *grid.horizontalHeader();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    // The caption's pixel width, plus the header margin on each side and 2 more pixels, converted
    // to twips.
    return twips::fromPixelsX(header.fontMetrics().horizontalAdvance(caption) + 2 * margin + 2);
}

}  // namespace

void FinderEngine::Setup_GridColumns()
{
    Clear_FinderGrid();
    controls::FlexGridModel& g = grid();
    std::int64_t sum = 0;
    for (int n = 0; n < int(FinderCols.size()); ++n) {
        const FinderColumn& c = FinderCols[std::size_t(n)];
        const QString caption = vb::Trim(view().field(c.FieldName).description());
        g.setTextMatrix(0, n, caption);
        // A shown column is at least as wide as its caption, so that the caption shows whole.
        const int needed = captionTwips(*myFinderForm().FinderGrid, caption);
        // A width of 0 or less is kept as given, with no caption minimum. For example, a width of
        // 900 with a caption needing 1200 becomes 1200.
        g.setColWidth(n, c.ColWidth > 0 ? std::max<int>(c.ColWidth, needed) : c.ColWidth);
        g.setColAlignment(n, c.Alignment);
        sum += g.ColWidth(n);
    }
    fitRows(sum);
    selectRow(1);
}

void FinderEngine::fitRows(std::int64_t widthSum)
{
    FinderDialog& form = myFinderForm();
    const int height = grid().Height();
    // When the column widths reach the grid's width and there is more than one column, one row
    // fewer is filled (12 PageRows give 11) and ScrollBar1 ends 240 twips short of the grid's
    // height.
    if (grid().Width() <= widthSum && FinderCols.size() > 1) {
        FillRows = PageRows - 1;
        form.setScrollBarHeight(height - 240);
    } else {
        FillRows = PageRows;
        form.setScrollBarHeight(height);
    }
}

}  // namespace vq::finder

// The finder's column table, its preparation of the dialog and its search.

#include "finder/dialog/FinderDialog.h"
#include "finder/engine/FinderEngine.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/FlexGridModel.h"
#include "platform/runtime/VbConvert.h"
#include "platform/xapi/FilterText.h"

#include <QComboBox>
#include <QLineEdit>

namespace vq::finder {

namespace FT = xapi::FilterText;

// Stores the column's field, width and alignment at index ColNum, growing the table so that index
// exists. For example, with two columns and ColNum 4 the table grows to five, and entries 2 and 3
// stay default-constructed. A repeated ColNum overwrites the earlier settings of that entry.
void FinderEngine::AddFinderCol(const QString& fieldname, std::int32_t ColNum, std::int32_t ColWidth, std::int16_t Alignment)
{
    step(QStringLiteral("AddFinderCol"), [&] {
        // A negative index is refused with the subscript-out-of-range error, raised inside step.
        if (ColNum < 0) throw VbError::standard(err::SubscriptOutOfRange);
        if (ColNum >= int(FinderCols.size())) FinderCols.resize(std::size_t(ColNum) + 1);
        FinderColumn& c = FinderCols[std::size_t(ColNum)];
        c.FieldName = fieldname;
        c.ColWidth = ColWidth;
        c.Alignment = Alignment;
    });
}

// Without a given filter, prepare builds the base filter from FinderPrepare and FinderSeedPrepare.
void FinderEngine::PrepareFinder(const QString& textboxStartingValue, std::int16_t ColNumOfOrderKey)
{
    prepare(std::nullopt, textboxStartingValue, ColNumOfOrderKey);
}

// The given filter is the base filter for the first result and stays the base filter afterwards.
void FinderEngine::PrepareFinderWith(const QString& filter, const QString& textboxStartingValue,
                                     std::int16_t ColNumOfOrderKey)
{
    prepare(filter, textboxStartingValue, ColNumOfOrderKey);
}

void FinderEngine::prepare(const std::optional<QString>& filter, const QString& textboxStartingValue,
                           std::int16_t ColNumOfOrderKey)
{
    // Each setting below runs in its own prepStep, so a failing step is reported and the later
    // steps still run.
    const QString procedure = QStringLiteral("PrepareFinder");
    // Each step reports its own failure and the preparation goes on; selecting an entry a list
    // does not have (error 380) is passed over without a word unless the variant reports it.
    auto prepStep = [&](const std::function<void()>& body) {
        try {
            body();
        } catch (const VbError& e) {
            if (e.number() != 380 || reportsInvalidListIndex()) reportError(procedure, e);
        }
    };
    FinderDialog& form = myFinderForm();

    // The remembered keys and the form's scroll flags are cleared before the grid is filled again.
    prepStep([&] {
        TopKey.clear();
        BottomKey.clear();
        FirstShownKey.clear();
        LastShownKey.clear();
        form.scrollbarFocus = false;
        form.scrollkey = false;
    });
    prepStep([&] { KeyColumn = ColNumOfOrderKey; });
    prepStep([&] {
        if (filter) {
            BaseFilter = *filter;
            return;
        }
        // Whitespace-only text counts as empty. For example, FinderPrepare "STATUS=1" with a blank
        // FinderSeedPrepare gives BaseFilter "STATUS=1". When both are blank, no branch assigns,
        // and BaseFilter keeps its earlier value.
        const bool p = !vb::Trim(FinderPrepare).isEmpty();
        const bool s = !vb::Trim(FinderSeedPrepare).isEmpty();
        if (p && s) BaseFilter = FT::allOf(FinderPrepare, FinderSeedPrepare);
        else if (p) BaseFilter = FinderPrepare;
        else if (s) BaseFilter = FinderSeedPrepare;
    });
    // The search box and both field lists are emptied before the lists are rebuilt from the column
    // table.
    prepStep([&] {
        form.txtSearch->setText(QString());
        form.twbFind->setEnabled(true);
        FinderDialog::clearList(*form.cboFindby);
        FinderDialog::clearList(*form.cboFindDesc);
    });
    // The grid gets one column per table entry, including a first column that SkipFirst leaves out
    // of the lists.
    prepStep([&] { grid().setCols(int(FinderCols.size())); });
    prepStep([&] {
        // Only string fields are offered for searching. The two lists get an entry for the same
        // columns in the same order, so an index means the same column in both. A field the view
        // lacks throws and ends the loop early.
        for (std::size_t i = SkipFirst ? 1 : 0; i < FinderCols.size(); ++i) {
            xapi::Field& field = view().field(FinderCols[i].FieldName);
            if (field.value().typeName() == QLatin1String("String")) {
                FinderDialog::addToList(*form.cboFindby, FinderCols[i].FieldName);
                FinderDialog::addToList(*form.cboFindDesc, field.description());
            }
        }
    });
    // On an empty list this selection raises 380, which prepStep passes over unless the variant
    // reports it.
    prepStep([&] { FinderDialog::selectListIndex(*form.cboFindby, 0); });
    prepStep([&] { FinderDialog::selectListIndex(*form.cboFindDesc, 0); });
    prepStep([&] {
        FinderDialog::clearList(*form.cboCondition);
        FinderDialog::addToList(*form.cboCondition, QStringLiteral("Starts with"));
        FinderDialog::addToList(*form.cboCondition, QStringLiteral("Contains"));
        FinderDialog::selectListIndex(*form.cboCondition, 0);
    });
    // Default 1 puts the seed in the search box. Default 2 also selects description entry 3 and
    // the condition at index 1, "Contains". An entry that does not exist raises 380.
    if (FinderDefault == 1) {
        prepStep([&] { form.txtSearch->setText(FinderSeed); });
    } else if (FinderDefault == 2) {
        prepStep([&] { FinderDialog::selectListIndex(*form.cboFindDesc, 3); });
        prepStep([&] { FinderDialog::selectListIndex(*form.cboCondition, 1); });
        prepStep([&] { form.txtSearch->setText(FinderSeed); });
    }
    // A starting value starts the grid from that text; otherwise the grid is filled from the base
    // filter alone.
    prepStep([&] {
        if (!textboxStartingValue.isEmpty()) StartFinderWith(BaseFilter, textboxStartingValue);
        else FillFinderGrid(BaseFilter);
    });
    // From here on every search joins its condition to the look-up's own filter alone: the seed's
    // filter narrows only the first result and the paging through it. A given filter stays.
    if (!filter) BaseFilter = FinderPrepare;
}

// Builds a LIKE condition on Field and refills the grid with it. For example, searchString " AB "
// with condition 0 gives the pattern "AB%", and any other condition gives "%AB%". Field is taken
// by reference, so a renamed field reaches the caller.
void FinderEngine::FindNow(QString& Field, std::int16_t condition, QString searchString)
{
    const QString procedure = QStringLiteral("FindNow");
    step(procedure, [&] {
        // On view IC0310, a search on FMTITEMNO is made on ITEMNO instead.
        if (view().viewId() == QLatin1String("IC0310") && vb::Trim(Field) == QLatin1String("FMTITEMNO"))
            Field = QStringLiteral("ITEMNO");
    });
    QString searchCondition;
    step(procedure, [&] {
        const QString text = vb::Trim(searchString);
        if (text.isEmpty()) return;
        searchCondition = condition == 0 ? FT::like(Field, text + QLatin1Char('%'))
                                         : FT::like(Field, QLatin1Char('%') + text + QLatin1Char('%'));
    });
    // This step runs even after an earlier step failed. With a blank search string, the condition
    // is empty.
    step(procedure, [&] { FillFinderGrid(searchCondition); });
}

}  // namespace vq::finder

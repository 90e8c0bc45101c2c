#pragma once
// A finder engine bound to a view of the demo company, with its dialog never shown, and helpers
// that read what the ERP holds for comparison.

#include "finder/dialog/FinderDialog.h"
#include "finder/library/Finder.h"
#include "finder/library/LibraryState.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/xapi/testing/DemoSite.h"

#include <QStringList>
#include <vector>

namespace vq::finder::test {

// Rows as the texts of one column that tells them apart.
using RowKeys = std::vector<QString>;

struct Column {
    const char* field;
    int width;
};

class FinderFixture {
public:
    FinderFixture();

    // Binds the finder to `viewId` in `order` with the columns and the base filter, as a look-up
    // does before ShowFinder.
    void configure(const char* viewId, const char* module, int order, const std::vector<Column>& columns,
                   const QString& filter);
    // Binds the finder to `viewId` in `order` with the columns, the base filter and a grid that
    // holds `pageRows` rows a page, and fills the first page (from `start` when not empty).
    void bind(const char* viewId, const char* module, int order, const std::vector<Column>& columns,
              const QString& filter, int pageRows, const QString& start = QString());

    // The rows on the page, in grid order, by the texts of the column that tells them apart.
    RowKeys page() const;
    // The texts of grid column `col` on the page.
    QStringList column(int col) const;
    // Every record of the view that meets `filter`, in the order's key order, by its `field`; that
    // field is shown in grid column `idColumn`.
    RowKeys all(const char* viewId, int order, const QString& filter, const char* field, int idColumn);

    // A bank with `count` open deposits (all shown with the same bank code).
    void addBankWithDeposits(const QString& bank, int count);

    xapi::demo::DemoSite site;
    std::shared_ptr<xapi::Session> session;
    Finder finder;
    controls::FlexGridModel& grid;
    int idColumn = 0;
};

}  // namespace vq::finder::test

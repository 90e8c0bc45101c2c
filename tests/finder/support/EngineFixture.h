#pragma once
// A finder engine (the lookup library's or the program's) bound to a view of the demo company,
// with its dialog never shown, and helpers that read what the ERP holds for comparison. Each
// test program compiles this with the engine it tests.

#include "finder/dialog/FinderDialog.h"
#include "finder/engine/FinderEngine.h"
#include "platform/controls/TwipsGeometry.h"
#include "support/DemoSite.h"

#include <QStringList>
#include <vector>

namespace vq::finder::test {

// Rows as the texts of one column that tells them apart.
using RowKeys = std::vector<QString>;

struct Column {
    const char* field;
    int width;
};

class EngineFixture {
public:
    // `engine` is the fixture's own and outlives it; the demo site is created in the test's
    // machine folder and a session signed on to `companyId`.
    explicit EngineFixture(FinderEngine& engine, const QString& companyId = QStringLiteral("SAMINC"));
    virtual ~EngineFixture() = default;

    // Binds the finder to `viewId` in `order` with the columns and the base filter, as a look-up
    // does before ShowFinder.
    void configure(const char* viewId, const char* module, int order, const std::vector<Column>& columns,
                   const QString& filter);
    // Binds the finder as configure() does and fills the first page (from `start` when not
    // empty), in pages of `pageRows` rows where the engine lets the grid's height decide.
    virtual void bind(const char* viewId, const char* module, int order, const std::vector<Column>& columns,
                      const QString& filter, int pageRows, const QString& start = QString()) = 0;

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
    FinderEngine& engine;
    controls::FlexGridModel& grid;
    int idColumn = 0;
};

}  // namespace vq::finder::test

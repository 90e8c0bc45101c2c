/*
 * Binds a finder engine to a session on the demo site and reads back both what the engine put in
 * its grid and what the view itself holds, so tests can compare the two. configure() runs before
 * the engine fills the grid. all() sets idColumn, which page() then uses to key the grid rows.
 * addBankWithDeposits() writes the records a test pages through.
 */
#include "finder/support/EngineFixture.h"

#include "platform/runtime/VbConvert.h"
#include "platform/xapi/View.h"

namespace vq::finder::test {

EngineFixture::EngineFixture(FinderEngine& e, const QString& companyId)
    : site(xapi::demo::DemoSite::create()), session(site.open(companyId)), engine(e), grid(e.myFinderForm().grid())
{
}

void EngineFixture::configure(const char* viewId, const char* module, int order, const std::vector<Column>& columns,
                              const QString& filter)
{
    auto view = session->openView(QString::fromLatin1(viewId), QString::fromLatin1(module));
    // The order is narrowed to 16 bits as the engine takes it.
    engine.SetFinderView(session, view, QStringLiteral("ZZZZZZZZZZZZ"), std::int16_t(order));
    // Grid columns are numbered by their place in the vector, so the first Column becomes engine
    // column 0.
    for (std::size_t i = 0; i < columns.size(); ++i)
        engine.AddFinderCol(QString::fromLatin1(columns[i].field), std::int32_t(i), columns[i].width, 1);
    engine.FinderPrepare = filter;
    engine.ResultField1 = QStringLiteral("0");
    engine.ResultField2 = QStringLiteral("1");
}

RowKeys EngineFixture::page() const
{
    RowKeys rows;
    // Row 0 is the caption and is skipped. Rows whose key cell is empty are left out, so an empty
    // result gives an empty page rather than one blank key.
    for (int r = 1; r < grid.Rows(); ++r)
        if (!grid.TextMatrix(r, idColumn).isEmpty()) rows.push_back(grid.TextMatrix(r, idColumn));
    return rows;
}

QStringList EngineFixture::column(int col) const
{
    QStringList texts;
    // Unlike page(), blank rows are kept: with no records this returns one empty string.
    for (int r = 1; r < grid.Rows(); ++r) texts << grid.TextMatrix(r, col);
    return texts;
}

RowKeys EngineFixture::all(const char* viewId, int order, const QString& filter, const char* field, int column)
{
    // Kept for later page() calls, which key the grid rows by this column.
    idColumn = column;
    auto view = session->openView(QString::fromLatin1(viewId));
    view->setOrder(order);
    view->browse(filter, true);
    RowKeys rows;
    while (view->fetch()) rows.push_back(vb::Trim(view->get(QString::fromLatin1(field)).toString()));
    return rows;
}

void EngineFixture::addBankWithDeposits(const QString& bank, int count)
{
    auto banks = session->openView(QStringLiteral("BK0001"), QStringLiteral("BK"));
    banks->recordClear();
    banks->put(QStringLiteral("BANK"), bank);
    banks->put(QStringLiteral("NAME"), QStringLiteral("Test bank ") + bank);
    banks->insert();
    auto deposits = session->openView(QStringLiteral("BK0420"), QStringLiteral("BK"));
    // A count of zero inserts the bank alone. Serial 1 shows deposit 999 and serial 3 shows 997.
    for (int serial = 1; serial <= count; ++serial) {
        deposits->recordClear();
        deposits->put(QStringLiteral("BANK"), bank);
        deposits->put(QStringLiteral("SERIAL"), serial);
        deposits->put(QStringLiteral("DEPOSIT"), 1000 - serial);  // shown numbers run against the key
        deposits->put(QStringLiteral("REFERENCE"), QStringLiteral("Ref %1").arg(serial));
        deposits->put(QStringLiteral("STATUS"), 1);
        deposits->insert();
    }
}

}  // namespace vq::finder::test

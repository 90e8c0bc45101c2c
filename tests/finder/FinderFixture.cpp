/*
 * Sets up a headless finder test: the constructor points the shared globals at this fixture's
 * session, and bind configures the view, sizes the grid, then prepares the finder from an optional
 * start value.
 */
#include "FinderFixture.h"

namespace vq::finder::test {

FinderFixture::FinderFixture() : EngineFixture(finder)
{
    g_objSession = session;
    g_strRegistryApp = QStringLiteral("Vequant Finder Tests");
    g_bolXPStyle = false;
}

void FinderFixture::bind(const char* viewId, const char* module, int order, const std::vector<Column>& columns,
                         const QString& filter, int pageRows, const QString& start)
{
    configure(viewId, module, order, columns, filter);
    // The grid is 255 twips per page row (12 rows give 3060) and 30000 wide, so every column fits.
    controls::setTwipsGeometry(*finder.myFinderForm().FinderGrid, 120, 1560, 30000, pageRows * 255);
    // Preparation comes after sizing, because the number of rows the finder fills depends on the
    // grid's size.
    finder.PrepareFinder(start, 0);
}

}  // namespace vq::finder::test

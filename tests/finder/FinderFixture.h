#pragma once
// The lookup library's finder bound to a view of the demo company, with its dialog never shown.

#include "finder/library/Finder.h"
#include "finder/library/LibraryState.h"
#include "finder/support/EngineFixture.h"

namespace vq::finder::test {

struct LibraryFinder {
    Finder finder;
};

class FinderFixture : public LibraryFinder, public EngineFixture {
public:
    FinderFixture();

    // The grid is as high as `pageRows` rows and wide enough for every column.
    void bind(const char* viewId, const char* module, int order, const std::vector<Column>& columns,
              const QString& filter, int pageRows, const QString& start = QString()) override;
};

}  // namespace vq::finder::test

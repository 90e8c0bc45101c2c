#pragma once
// The program's finder bound to a view of the demo company, with its dialog never shown, and the
// program's session signed on to the same company.

#include "core/Globals.h"
#include "finder/program/ProgramFinder.h"
#include "finder/program/ProgramFinderDialog.h"
#include "finder/support/EngineFixture.h"

namespace vq::finder::test {

// The program's finder, with the views of its composed set in view.
class ProbedFinder : public ProgramFinder {
public:
    using ProgramFinder::composedView;
};

struct ProgramEngine {
    ProgramEngine() { core::resetGlobals(); }
    ProbedFinder finder;
};

class ProgramFinderFixture : public ProgramEngine, public EngineFixture {
public:
    explicit ProgramFinderFixture(const QString& companyId = QStringLiteral("SAMINC")) : EngineFixture(finder, companyId)
    {
        core::vqSession = session;
    }
    ~ProgramFinderFixture() override { core::resetGlobals(); }

    // The program's pages are 12 rows (11 for wide columns) whatever `pageRows` says.
    void bind(const char* viewId, const char* module, int order, const std::vector<Column>& columns,
              const QString& filter, int pageRows, const QString& start = QString()) override
    {
        configure(viewId, module, order, columns, filter);
        finder.PrepareFinder(filter, start, 0);
    }
};

}  // namespace vq::finder::test

#pragma once
// The lookup library's finder: the engine with the library's dialog (frmAPFinder), its error box
// and its ShowFinder.

#include "finder/engine/FinderEngine.h"

namespace vq::finder {

class Finder : public FinderEngine {
public:
    Finder();
    void ShowFinder() override;

protected:
    void reportError(const QString& procedure, const VbError& error) override;
    std::unique_ptr<FinderDialog> createDialog() override;
};

}  // namespace vq::finder

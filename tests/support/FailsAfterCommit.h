#pragma once
// A session whose views cannot be opened any more once a unit of work committed: whatever the
// program reads after a save fails, as on a disk that stopped answering.

#include "support/DelegatingSession.h"

#include "platform/runtime/VbError.h"

#include <QString>
#include <memory>

namespace vq::test {

class FailsAfterCommit final : public DelegatingSession {
public:
    using DelegatingSession::DelegatingSession;
    void commitWork(const QString& what) override
    {
        DelegatingSession::commitWork(what);
        committed_ = true;
    }
    std::shared_ptr<xapi::View> openView(const QString& viewId, const QString& module) override
    {
        if (committed_) throw VbError(1001, QStringLiteral("The company database cannot be read (disk I/O error)."));
        return DelegatingSession::openView(viewId, module);
    }

private:
    bool committed_ = false;
};

}  // namespace vq::test

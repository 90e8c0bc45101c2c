#pragma once
// Sessions that fail once a unit of work committed. FailsAfterCommit: its views cannot be opened
// any more, whatever the program reads after a save fails, as on a disk that stopped answering.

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

// A session whose commit, once made, raises a plain error (not a refusal): the caller cannot tell
// from it whether the unit was kept.
class RaisesAfterCommitting final : public DelegatingSession {
public:
    using DelegatingSession::DelegatingSession;
    void commitWork(const QString& what) override
    {
        DelegatingSession::commitWork(what);
        throw VbError(1001, QStringLiteral("The session ended unexpectedly after the commit."));
    }
};

}  // namespace vq::test

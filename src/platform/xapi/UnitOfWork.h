#pragma once
// One unit of work against the ERP: every write made through the session's views between its
// start and its commit is kept together or not at all, and what is read in between is the
// company as it stands inside the unit (no other session writes until it ends). A save that
// writes several records (an entry, its details, the numbers it takes, its batch's counters)
// runs in one, so that a failure or a crash part-way leaves nothing of it behind.
//
//   xapi::UnitOfWork work(session);  // waits for another session's unit to end
//   ... reads, puts, inserts, updates through views of `session` ...
//   work.commit("receipt RC1");       // without it, the writes are dropped when `work` ends
//
// The views that wrote inside a unit that was dropped still hold what they wrote: read them
// again before they are used further.

#include "platform/xapi/Session.h"

namespace vq::xapi {

class UnitOfWork {
public:
    explicit UnitOfWork(Session& session) : session_(session) { session_.beginWork(); }
    ~UnitOfWork()
    {
        if (done_) return;
        try {
            session_.rollBackWork();
        } catch (...) {  // NOLINT(bugprone-empty-catch): the session is gone; nothing was kept
        }
    }
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    // Keeps the writes; a refusal (raised as ErpRefusal) keeps none of them. `what` names what
    // the unit saves, for the session's list of what may be missing (Session::mayBeMissing).
    void commit(const QString& what = QString())
    {
        session_.commitWork(what);
        done_ = true;
    }
    bool committed() const { return done_; }

private:
    Session& session_;
    bool done_ = false;
};

}  // namespace vq::xapi

/*
 * Every override passes its arguments unchanged to the wrapped session and returns its result, so
 * a derived session overrides only the calls it watches or alters and inherits the rest. The
 * wrapped session is held by a shared pointer, so it stays alive at least as long as the wrapper.
 */
#pragma once
// A session that hands every call to another one; tests derive from it to watch or change what
// the program asks of the ERP (the views it opens, a step that fails).

#include "platform/xapi/Session.h"

#include <memory>

namespace vq::test {

class DelegatingSession : public xapi::Session {
public:
    // Each forwarding call dereferences inner_ without a check, so it must be non-null.
    explicit DelegatingSession(std::shared_ptr<xapi::Session> inner) : inner_(std::move(inner)) {}
    void open(const QString& u, const QString& p, const QString& c, const QDate& d, int f) override { inner_->open(u, p, c, d, f); }
    // The listener is moved on, so the inner session calls it directly rather than through this
    // wrapper.
    void setSignOnProgress(std::function<void(const xapi::SignOnProgress&)> listener) override
    {
        inner_->setSignOnProgress(std::move(listener));
    }
    void close() override { inner_->close(); }
    bool isOpen() const override { return inner_->isOpen(); }
    QString userId() const override { return inner_->userId(); }
    QString companyId() const override { return inner_->companyId(); }
    QDate sessionDate() const override { return inner_->sessionDate(); }
    xapi::CompanyInfo company() const override { return inner_->company(); }
    xapi::CompanyInfo companyOfFile() override { return inner_->companyOfFile(); }
    std::vector<xapi::Application> applications() const override { return inner_->applications(); }
    // This is the inner session's own object, returned by reference, so errors read or cleared
    // here are the inner session's.
    xapi::Errors& errors() override { return inner_->errors(); }
    // The inner session's views are returned as they are; a derived session that wants to step in
    // on view calls must wrap them itself.
    std::shared_ptr<xapi::View> openView(const QString& viewId, const QString& module) override
    {
        return inner_->openView(viewId, module);
    }
    void beginWork() override { inner_->beginWork(); }
    void commitWork(const QString& what) override { inner_->commitWork(what); }
    QStringList mayBeMissing() const override { return inner_->mayBeMissing(); }
    QString whyMayBeMissing() const override { return inner_->whyMayBeMissing(); }
    void rollBackWork() override { inner_->rollBackWork(); }
    bool makeSavesDurable() override { return inner_->makeSavesDurable(); }

private:
    std::shared_ptr<xapi::Session> inner_;
};

}  // namespace vq::test

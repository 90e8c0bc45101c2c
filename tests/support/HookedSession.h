#pragma once
// A session that hands out every view wrapped, so that a test can step in just before a view
// writes (Insert, Update): to change what the program put, as a faulty caller would, and see what
// the ERP then says and what the window does with it. The real views are composed with one
// another.

#include "support/DelegatingSession.h"

#include "platform/xapi/View.h"

#include <functional>

namespace vq::test {

class HookedSession final : public DelegatingSession {
public:
    // Runs before a view's Insert ("insert") or Update ("update"), with the real view.
    using Hook = std::function<void(xapi::View& view, const char* operation)>;

    HookedSession(std::shared_ptr<xapi::Session> inner, Hook beforeWrite)
        : DelegatingSession(std::move(inner)), beforeWrite_(std::move(beforeWrite))
    {
    }
    std::shared_ptr<xapi::View> openView(const QString& viewId, const QString& module) override
    {
        return std::make_shared<Wrapped>(DelegatingSession::openView(viewId, module), beforeWrite_);
    }

private:
    class Wrapped final : public xapi::View {
    public:
        Wrapped(std::shared_ptr<xapi::View> view, Hook hook) : view_(std::move(view)), hook_(std::move(hook)) {}
        QString viewId() const override { return view_->viewId(); }
        QString description() const override { return view_->description(); }
        int fieldCount() const override { return view_->fieldCount(); }
        xapi::Field& field(int index) override { return view_->field(index); }
        xapi::Field& field(const QString& name) override { return view_->field(name); }
        bool hasField(const QString& name) const override { return view_->hasField(name); }
        int order() const override { return view_->order(); }
        void setOrder(int order) override { view_->setOrder(order); }
        QStringList orderFields() const override { return view_->orderFields(); }
        void compose(const std::vector<xapi::View*>& partners) override
        {
            std::vector<xapi::View*> real;
            for (xapi::View* p : partners) real.push_back(p ? static_cast<Wrapped*>(p)->view_.get() : nullptr);
            view_->compose(real);
        }
        void init() override { view_->init(); }
        void recordClear() override { view_->recordClear(); }
        void recordGenerate(bool insert) override { view_->recordGenerate(insert); }
        bool read() override { return view_->read(); }
        void browse(const QString& filter, bool ascending) override { view_->browse(filter, ascending); }
        bool fetch() override { return view_->fetch(); }
        void insert() override
        {
            if (hook_) hook_(*view_, "insert");
            view_->insert();
        }
        void update() override
        {
            if (hook_) hook_(*view_, "update");
            view_->update();
        }
        void remove() override { view_->remove(); }
        void cancel() override { view_->cancel(); }
        bool exists() override { return view_->exists(); }
        void process() override { view_->process(); }
        void close() override { view_->close(); }

    private:
        std::shared_ptr<xapi::View> view_;
        Hook hook_;
    };

    Hook beforeWrite_;
};

}  // namespace vq::test

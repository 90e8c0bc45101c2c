#pragma once
// A session that hands out every view wrapped, so that a test can step in just before a view
// writes (Insert, Update): to change what the program put, as a faulty caller would, and see what
// the ERP then says and what the window does with it. The real views are composed with one
// another.

#include "support/DelegatingSession.h"
#include "support/ForwardingView.h"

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
    class Wrapped final : public ForwardingView {
    public:
        Wrapped(std::shared_ptr<xapi::View> view, Hook hook) : ForwardingView(std::move(view)), hook_(std::move(hook)) {}
        void insert() override
        {
            if (hook_) hook_(real(), "insert");
            ForwardingView::insert();
        }
        void update() override
        {
            if (hook_) hook_(real(), "update");
            ForwardingView::update();
        }

    private:
        Hook hook_;
    };

    Hook beforeWrite_;
};

}  // namespace vq::test

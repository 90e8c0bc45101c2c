#pragma once
// A view that hands every call on to a real view: the base of the views a test session wraps
// around the ERP's, each stepping in where it needs to (counting reads, acting before a write).
// Composing hands the real views of the partners on, so that the ERP composes its own views.

#include "platform/xapi/View.h"

#include <memory>
#include <vector>

namespace vq::test {

class ForwardingView : public xapi::View {
public:
    explicit ForwardingView(std::shared_ptr<xapi::View> view) : view_(std::move(view)) {}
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
        for (xapi::View* p : partners) real.push_back(p ? static_cast<ForwardingView*>(p)->view_.get() : nullptr);
        view_->compose(real);
    }
    void init() override { view_->init(); }
    void recordClear() override { view_->recordClear(); }
    void recordGenerate(bool insert) override { view_->recordGenerate(insert); }
    bool read() override { return view_->read(); }
    void browse(const QString& filter, bool ascending) override { view_->browse(filter, ascending); }
    bool fetch() override { return view_->fetch(); }
    void insert() override { view_->insert(); }
    void update() override { view_->update(); }
    void remove() override { view_->remove(); }
    void cancel() override { view_->cancel(); }
    bool exists() override { return view_->exists(); }
    void process() override { view_->process(); }
    void close() override { view_->close(); }

protected:
    xapi::View& real() { return *view_; }

private:
    std::shared_ptr<xapi::View> view_;
};

}  // namespace vq::test

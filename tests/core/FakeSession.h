/*
 * Stands in for the ERP session. The test fills FakeErrors and sets FakeSession's public fields,
 * and the code under test reaches both through the xapi interfaces. Every openView call throws, so
 * any look-up that goes through a view fails. The user and company answers are fixed.
 */
#pragma once
// An ERP session double for the core's tests: an error list the test fills, a record of calls,
// and no views.

#include "QStringPrinter.h"
#include "platform/xapi/Errors.h"
#include "platform/xapi/Session.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace vq::test {

class FakeErrors final : public xapi::Errors {
public:
    int count() const override { return int(entries.size()); }
    xapi::ErrorEntry item(int index) const override
    {
        // failItems is checked before the bounds, so every index throws the ERP refusal while it
        // is set.
        if (failItems) throw VbError(xapi::ErpRefusal, QStringLiteral("The error list cannot be read."));
        if (index < 0 || index >= count()) throw VbError::standard(err::SubscriptOutOfRange);
        return entries[std::size_t(index)];
    }
    void clear() override
    {
        entries.clear();
        // Counted so that tests can tell whether a reporter cleared the list.
        ++clearCalls;
    }
    void add(int priority, const QString& description) { entries.push_back({priority, description}); }

    std::vector<xapi::ErrorEntry> entries;
    int clearCalls = 0;
    bool failItems = false;
};

class FakeSession final : public xapi::Session {
public:
    void open(const QString&, const QString&, const QString&, const QDate&, int) override { open_ = true; }
    void close() override
    {
        // The hook runs first, and the session is marked closed before failClose throws, so a
        // failing close still leaves isOpen() false.
        if (onClose) onClose();
        open_ = false;
        if (failClose) throw VbError(xapi::ErpRefusal, QStringLiteral("The session is gone."));
    }
    bool isOpen() const override { return open_; }
    QString userId() const override { return QStringLiteral("ADMIN"); }
    QString companyId() const override { return QStringLiteral("SAMLTD"); }
    QDate sessionDate() const override { return {}; }
    xapi::CompanyInfo company() const override { return {}; }
    std::vector<xapi::Application> applications() const override { return apps; }
    xapi::Errors& errors() override { return errorList; }
    std::shared_ptr<xapi::View> openView(const QString& viewId, const QString&) override
    {
        // The message names the view that was asked for.
        throw VbError(xapi::ErpRefusal, QStringLiteral("No view ") + viewId);
    }
    void beginWork() override {}
    void commitWork(const QString&) override {}
    void rollBackWork() override {}
    QStringList mayBeMissing() const override { return missing; }
    QString whyMayBeMissing() const override { return why; }

    FakeErrors errorList;
    std::vector<xapi::Application> apps;
    std::function<void()> onClose;
    bool failClose = false;
    QStringList missing;  // what mayBeMissing() answers
    QString why;          // and whyMayBeMissing()

private:
    // Starts open without any open() call.
    bool open_ = true;
};

}  // namespace vq::test

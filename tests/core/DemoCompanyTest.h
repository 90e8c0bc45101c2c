#pragma once
// Fixture of the look-up tests: the demo ERP site in the test's machine folder, the program's
// session signed on to one of its companies, and the core's globals as at program start.

#include "QStringPrinter.h"
#include "core/Globals.h"
#include "platform/ui/MessageBox.h"
#include "platform/xapi/Session.h"
#include "support/DemoSite.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <optional>

namespace vq::test {

class DemoCompanyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        site.emplace(xapi::demo::DemoSite::create());
        signOn("SAMLTD");
    }
    void TearDown() override { core::resetGlobals(); }

    void signOn(const QString& companyId) { core::vqSession = site->open(companyId); }
    QDate today() const { return site->today(); }

    const std::vector<ui::MessageBoxRequest>& boxes() { return messageBoxes().shown; }
    // The title of the only box shown since the last call ("" when none), then forgets the boxes.
    QString onlyBoxTitle()
    {
        QString title = boxes().size() == 1 ? boxes()[0].title : boxes().empty() ? QString() : QStringLiteral("<several>");
        messageBoxes().clear();
        return title;
    }

    std::optional<xapi::demo::DemoSite> site;
};

}  // namespace vq::test

#pragma once
// Test fixture: the demo ERP site in the current test's machine folder, built once per test
// program (and per "today") into a template folder and copied for every test.
//
//   auto site = vq::xapi::demo::DemoSite::create();
//   auto session = site.open("SAMLTD");          // signed on as ADMIN
//   auto customers = session->openView("AR0024", "AR");

#include "platform/xapi/Session.h"

#include <QDate>
#include <QString>
#include <memory>

namespace vq::xapi::demo {

class DemoSite {
public:
    struct Options {
        // The date the rates, documents and fiscal calendar are built around; null = the clock's
        // today.
        QDate today;
    };

    // Puts the demo site into vq::machinePath("site") (which must not hold a site yet).
    static DemoSite create(Options options);
    static DemoSite create() { return create(Options{}); }

    const QString& folder() const { return folder_; }
    const QDate& today() const { return today_; }
    // The path of a company's database file.
    QString databasePath(const QString& companyId) const;

    // A session signed on to the company, as the given demo user, dated today().
    std::shared_ptr<Session> open(const QString& companyId, const QString& userId = QStringLiteral("ADMIN")) const;

private:
    QString folder_;
    QDate today_;
};

}  // namespace vq::xapi::demo

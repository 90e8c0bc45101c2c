#pragma once
// prepare-demo: the demo site made all or nothing. It is built in a folder beside the site's
// and moved into place whole once it is complete; a run that is killed or fails (a full disk)
// leaves no site, and the next run builds it afresh. Runs exclude each other through a lock file
// beside the site. A site already there is reported and left as it is.

#include "platform/xapi/site/Site.h"

#include <QDate>

namespace vq::admin {

// Prepares the demo site; returns the tool's exit code. Failures raise std::runtime_error.
int prepareDemo(const xapi::site::Site& site, const QDate& today);

}  // namespace vq::admin

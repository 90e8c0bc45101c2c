#pragma once
// What the admin tool checks before it opens a site, so that it can say what is wrong in the
// user's words, with the file: no site there, or a site this user cannot read or write (the ERP
// writes its journal beside every database, even to read it).

#include "platform/xapi/site/Site.h"

namespace vq::admin {

// Refuses (std::runtime_error) unless the site exists and its folder and catalogue can be read
// and written by this user.
void requireUsableSite(const xapi::site::Site& site);
// The same for one database file of the site.
void requireWritableDatabase(const QString& path);

}  // namespace vq::admin

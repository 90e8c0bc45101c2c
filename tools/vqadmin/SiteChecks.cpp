/*
 * Turns access problems with a site into readable std::runtime_error refusals. requireUsableSite
 * checks, in order, that the site folder is readable, that the site exists, and that its catalogue
 * is writable. That last check goes through requireWritableDatabase, where an empty accessProblem
 * text means the file is usable.
 */
#include "SiteChecks.h"

#include "platform/xapi/engine/Sqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <unistd.h>

namespace vq::admin {

namespace {

bool allows(const QString& path, int mode) { return ::access(QFile::encodeName(path).constData(), mode) == 0; }

[[noreturn]] void refuse(const QString& message) { throw std::runtime_error(message.toStdString()); }

}  // namespace

void requireWritableDatabase(const QString& path)
{
    const std::string problem = xapi::sql::accessProblem(path);
    if (!problem.empty()) throw std::runtime_error(problem);
}

void requireUsableSite(const xapi::site::Site& site)
{
    const QString folder = QDir(site.folder()).absolutePath();
    // An unreadable folder gets its own message before site.exists() would report it as missing.
    if (QDir(folder).exists() && !allows(folder, R_OK | X_OK))
        refuse(QString("cannot open the ERP site in %1: the folder cannot be read by this user").arg(folder));
    if (!site.exists())
        refuse(QString("there is no ERP site in %1 (vqadmin prepare-demo or create-site makes one)").arg(folder));
    requireWritableDatabase(site.cataloguePath());
}

}  // namespace vq::admin

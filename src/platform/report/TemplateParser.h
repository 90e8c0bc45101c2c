#pragma once
// Reading report templates (our own XML format, described in docs/report-templates.md). A fault
// in a template raises err::InvalidReport with the file, the line and what is wrong; a missing
// file raises err::ReportNotFound.

#include "platform/report/TemplateModel.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace vq::report {

// Reads the template file at `path`. Templates are kept once read and read again only when the
// file changes.
std::shared_ptr<const ReportDefinition> loadTemplate(const QString& path);

// Reads a template from its text; `fileName` names it in messages and is where images are
// looked for (beside it).
std::shared_ptr<const ReportDefinition> parseTemplate(const QByteArray& xml, const QString& fileName);

}  // namespace vq::report

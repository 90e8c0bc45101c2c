/*
 * Gives each band type the tag name it has in a template file, and finds a table column or
 * parameter by its exact name, returning its position in declaration order or -1 when none
 * matches.
 */
#include "platform/report/TemplateModel.h"

namespace vq::report {

QString bandTypeName(BandType type)
{
    switch (type) {
    case BandType::Title: return QStringLiteral("title");
    case BandType::PageHeader: return QStringLiteral("pageHeader");
    case BandType::ColumnHeader: return QStringLiteral("columnHeader");
    case BandType::Detail: return QStringLiteral("detail");
    case BandType::ColumnFooter: return QStringLiteral("columnFooter");
    case BandType::PageFooter: return QStringLiteral("pageFooter");
    case BandType::Summary: return QStringLiteral("summary");
    }
    // Reached only for a value outside the seven enumerators; the parser's loop over 0 to
    // BandCount - 1 never passes one.
    return {};
}

int ReportDefinition::columnIndex(const QString& name) const
{
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns[i].name == name) return i;
    return -1;
}

int ReportDefinition::parameterIndex(const QString& name) const
{
    for (int i = 0; i < int(parameters.size()); ++i)
        if (parameters[i].name == name) return i;
    return -1;
}

}  // namespace vq::report

#pragma once
// What an ERP view holds, as tests read it back: the records a filter takes, in key order, each
// as the given fields joined by "|" (amounts with two decimals, texts trimmed).

#include "platform/xapi/Session.h"
#include "platform/xapi/View.h"

#include <QString>
#include <QStringList>

namespace vq::test {

inline QStringList viewRecords(xapi::Session& session, const QString& viewId, const QString& filter,
                               const QStringList& fields)
{
    auto v = session.openView(viewId, viewId.left(2));
    v->browse(filter, true);
    QStringList lines;
    while (v->fetch()) {
        QStringList values;
        for (const QString& f : fields) {
            const xapi::Value value = v->get(f);
            values << (value.kind() == xapi::Value::Kind::Decimal ? value.toDecimal().toFixed(2) : value.toString().trimmed());
        }
        lines << values.join('|');
    }
    return lines;
}

}  // namespace vq::test

#include "platform/xapi/currency/RateInEffect.h"

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Convert.h"
#include "platform/xapi/engine/SessionState.h"
#include "platform/xapi/engine/Storage.h"
#include "platform/xapi/engine/ViewImpl.h"

namespace vq::xapi::currency {

using engine::ViewImpl;

namespace {

const engine::ViewDef& rates() { return *engine::Catalog::instance().find(QStringLiteral("CS0006")); }

QString rateTypeOf(engine::SessionState& session, const QString& rateType)
{
    const QString given = rateType.trimmed();
    return given.isEmpty() ? session.company.rateType.trimmed() : given;
}

// The column of a field of the rate table, quoted for SQL.
std::string column(const char* field)
{
    return '"' + rates().field(rates().indexOf(QLatin1String(field))).column.toStdString() + '"';
}

// A value as the rate table stores its field.
void bindField(sql::Query& q, int index, const char* field, const Value& value)
{
    const engine::FieldDef& f = rates().field(rates().indexOf(QLatin1String(field)));
    engine::storage::bindValue(q, index, f, engine::convertToField(f, value).value_or(Value()));
}

class RateLookupRules final : public engine::ViewRules {
public:
    bool read(ViewImpl&) override { return false; }
    void browse(ViewImpl& view, const QString& filter, bool ascending) override
    {
        view.browseRecords({}, filter, ascending);
    }
    bool exists(ViewImpl&) override { return false; }
    void process(ViewImpl& view) override
    {
        QDate date = view.value(QStringLiteral("RATEDATE")).toDate();
        if (!date.isValid()) date = view.session().date;
        const auto found = rateInEffect(view.session(), view.value(QStringLiteral("HOMECUR")).toString(),
                                        view.value(QStringLiteral("SOURCECUR")).toString(),
                                        view.value(QStringLiteral("RATETYPE")).toString(), date);
        view.setValue(QStringLiteral("RATE"), Value(found ? found->rate : Decimal()));
        view.setValue(QStringLiteral("RATEFOUND"), Value(found ? found->date : QDate()));
    }
};

}  // namespace

std::optional<Rate> rateInEffect(engine::SessionState& session, const QString& home, const QString& source,
                                 const QString& rateType, const QDate& date)
{
    const QString homeCurrency = home.trimmed();
    const QString sourceCurrency = source.trimmed();
    if (homeCurrency.isEmpty() || sourceCurrency.isEmpty() || !date.isValid()) return std::nullopt;
    if (homeCurrency == sourceCurrency) return Rate{Decimal(1), date};
    auto q = session.database().query("SELECT " + engine::storage::selectList(rates()) + " FROM \"" +
                                      rates().table().toStdString() + "\" WHERE " + column("HOMECUR") + " = ? AND " +
                                      column("RATETYPE") + " = ? AND " + column("SOURCECUR") + " = ? AND " +
                                      column("RATEDATE") + " <= ? AND " + column("RATE") + " > 0 ORDER BY " +
                                      column("RATEDATE") + " DESC LIMIT 1");
    bindField(q, 1, "HOMECUR", Value(homeCurrency));
    bindField(q, 2, "RATETYPE", Value(rateTypeOf(session, rateType)));
    bindField(q, 3, "SOURCECUR", Value(sourceCurrency));
    bindField(q, 4, "RATEDATE", Value(date));
    if (!q.step()) return std::nullopt;
    const engine::Record record = engine::storage::readRecord(rates(), q);
    return Rate{record[std::size_t(rates().indexOf(QStringLiteral("RATE")))].toDecimal(),
                record[std::size_t(rates().indexOf(QStringLiteral("RATEDATE")))].toDate()};
}

QString noRateText(engine::SessionState& session, const QString& home, const QString& source, const QString& rateType,
                   const QDate& date)
{
    return QStringLiteral("No exchange rate from %1 into %2 (rate type %3) is in effect on %4.")
        .arg(source.trimmed(), home.trimmed(), rateTypeOf(session, rateType),
             date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("no date"));
}

std::shared_ptr<engine::ViewRules> rateLookupRules() { return std::make_shared<RateLookupRules>(); }

}  // namespace vq::xapi::currency

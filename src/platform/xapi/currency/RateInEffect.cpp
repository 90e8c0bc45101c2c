/*
 * Looks up the exchange rate in effect between two currencies on a date. It reads the rate table
 * of view CS0006 directly in SQL, taking column names and stored value forms from that view's
 * definition. rateInEffect first takes a rate dated exactly on the day, then the nearest earlier
 * rate if its Date Matching says before, then the nearest later rate if it says after. everyRate
 * lists every positive rate of a currency pair and rate type. RateLookupRules runs the same lookup
 * as a view's process and writes the result into RATE and RATEFOUND. A blank rate type falls back
 * to the company's default.
 */
#include "platform/xapi/currency/RateInEffect.h"

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Convert.h"
#include "platform/xapi/engine/SessionState.h"
#include "platform/xapi/engine/Storage.h"
#include "platform/xapi/engine/ViewImpl.h"

namespace vq::xapi::currency {

using engine::ViewImpl;

namespace {

// Every helper here reaches the table's definition through this call. It dereferences the
// catalog's answer directly, so CS0006 must be in the catalog.
const engine::ViewDef& rates() { return *engine::Catalog::instance().find(QStringLiteral("CS0006")); }

QString rateTypeOf(engine::SessionState& session, const QString& rateType)
{
    const QString given = rateType.trimmed();
    // With a blank or all-space rate type, the company's default is used. For example, "" with a
    // company default of "SP" gives "SP".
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
    // The value is first converted to the field's type so that it compares like a stored value. A
    // conversion that gives no result binds an empty Value.
    engine::storage::bindValue(q, index, f, engine::convertToField(f, value).value_or(Value()));
}

// The lookup view has no stored record of its own. read and exists always answer false, and only
// process does real work.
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
        // With no rate date put, the session date is used.
        if (!date.isValid()) date = view.session().date;
        const auto found = rateInEffect(view.session(), view.value(QStringLiteral("HOMECUR")).toString(),
                                        view.value(QStringLiteral("SOURCECUR")).toString(),
                                        view.value(QStringLiteral("RATETYPE")).toString(), date);
        // When no rate is found, RATE becomes zero and RATEFOUND becomes the no-date value,
        // instead of raising.
        view.setValue(QStringLiteral("RATE"), Value(found ? found->multiplier() : Decimal()));
        view.setValue(QStringLiteral("RATEFOUND"), Value(found ? found->date : QDate()));
    }
};

}  // namespace

Decimal Rate::toHome(const Decimal& source, int scale) const
{
    // divide means the rate is applied by division. With rate 1.25, 100 in the source currency is
    // 80.00 at scale 2 when dividing and 125.00 when multiplying.
    return divide ? source.divide(rate, scale, Rounding::HalfAwayFromZero)
                  : source.multiply(rate, scale, Rounding::HalfAwayFromZero);
}

Decimal Rate::toSource(const Decimal& home, int scale) const
{
    return divide ? home.multiply(rate, scale, Rounding::HalfAwayFromZero)
                  : home.divide(rate, scale, Rounding::HalfAwayFromZero);
}

// The rate as a factor to multiply by: a dividing rate of 1.25 gives 0.8000000, rounded to 7
// places.
Decimal Rate::multiplier() const { return divide ? Decimal(1).divide(rate, 7, Rounding::HalfAwayFromZero) : rate; }

namespace {

// The DATEMATCH and RATEOPER values that the code tests, by their names.
constexpr qint64 kDateBefore = 2;
constexpr qint64 kDateAfter = 3;
constexpr qint64 kDivide = 2;

// A record of the rate table as a rate, with its Date Matching.
std::pair<Rate, qint64> rateOf(const engine::Record& record)
{
    auto field = [&](const char* name) { return record[std::size_t(rates().indexOf(QLatin1String(name)))]; };
    // A blank Date Matching is treated as matching before.
    const qint64 matching = field("DATEMATCH").isEmpty() ? kDateBefore : field("DATEMATCH").toInt();
    // Only RATEOPER equal to kDivide divides. Any other value multiplies.
    return {Rate{field("RATE").toDecimal(), field("RATEDATE").toDate(), field("RATEOPER").toInt() == kDivide}, matching};
}

// The rate of the pair and type dated on `date` (`relation` "="), the nearest before it ("<") or
// the nearest after it (">"), with its Date Matching; none when there is none.
std::optional<std::pair<Rate, qint64>> nearestRate(engine::SessionState& session, const QString& home,
                                                   const QString& source, const QString& rateType, const QDate& date,
                                                   const char* relation)
{
    // For ">" the rows sort ascending and for "<" or "=" descending, so LIMIT 1 picks the rate
    // closest to the date on the requested side.
    const std::string order = std::string(relation) == ">" ? " ASC" : " DESC";
    // Only field values are bound as parameters; the relation text comes from the three calls in
    // rateInEffect. Rates of zero or less never match.
    auto q = session.database().query("SELECT " + engine::storage::selectList(rates()) + " FROM \"" +
                                      rates().table().toStdString() + "\" WHERE " + column("HOMECUR") + " = ? AND " +
                                      column("RATETYPE") + " = ? AND " + column("SOURCECUR") + " = ? AND " +
                                      column("RATEDATE") + " " + relation + " ? AND " + column("RATE") +
                                      " > 0 ORDER BY " + column("RATEDATE") + order + " LIMIT 1");
    bindField(q, 1, "HOMECUR", Value(home));
    bindField(q, 2, "RATETYPE", Value(rateType));
    bindField(q, 3, "SOURCECUR", Value(source));
    bindField(q, 4, "RATEDATE", Value(date));
    if (!q.step()) return std::nullopt;
    return rateOf(engine::storage::readRecord(rates(), q));
}

}  // namespace

std::optional<Rate> rateInEffect(engine::SessionState& session, const QString& home, const QString& source,
                                 const QString& rateType, const QDate& date)
{
    const QString homeCurrency = home.trimmed();
    const QString sourceCurrency = source.trimmed();
    if (homeCurrency.isEmpty() || sourceCurrency.isEmpty() || !date.isValid()) return std::nullopt;
    // A currency against itself gets rate 1 dated on the asked day, with no query.
    if (homeCurrency == sourceCurrency) return Rate{Decimal(1), date};
    const QString type = rateTypeOf(session, rateType);
    // A rate dated exactly on the day wins whatever its Date Matching. An earlier rate counts only
    // if marked before, and a later rate is tried only when no earlier rate qualifies.
    if (const auto same = nearestRate(session, homeCurrency, sourceCurrency, type, date, "=")) return same->first;
    if (const auto before = nearestRate(session, homeCurrency, sourceCurrency, type, date, "<");
        before && before->second == kDateBefore)
        return before->first;
    if (const auto after = nearestRate(session, homeCurrency, sourceCurrency, type, date, ">");
        after && after->second == kDateAfter)
        return after->first;
    return std::nullopt;
}

std::vector<Rate> everyRate(engine::SessionState& session, const QString& home, const QString& source,
                            const QString& rateType)
{
    std::vector<Rate> found;
    // There is no date condition and no ORDER BY here, so the rates come back in the database's
    // order.
    auto q = session.database().query("SELECT " + engine::storage::selectList(rates()) + " FROM \"" +
                                      rates().table().toStdString() + "\" WHERE " + column("HOMECUR") + " = ? AND " +
                                      column("RATETYPE") + " = ? AND " + column("SOURCECUR") + " = ? AND " +
                                      column("RATE") + " > 0");
    bindField(q, 1, "HOMECUR", Value(home.trimmed()));
    bindField(q, 2, "RATETYPE", Value(rateTypeOf(session, rateType)));
    bindField(q, 3, "SOURCECUR", Value(source.trimmed()));
    while (q.step()) found.push_back(rateOf(engine::storage::readRecord(rates(), q)).first);
    return found;
}

QString noRateText(engine::SessionState& session, const QString& home, const QString& source, const QString& rateType,
                   const QDate& date)
{
    // The date is written as yyyy-MM-dd, or as "no date" when the date is invalid.
    return QStringLiteral("No exchange rate from %1 into %2 (rate type %3) is in effect on %4.")
        .arg(source.trimmed(), home.trimmed(), rateTypeOf(session, rateType),
             date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("no date"));
}

std::shared_ptr<engine::ViewRules> rateLookupRules() { return std::make_shared<RateLookupRules>(); }

}  // namespace vq::xapi::currency

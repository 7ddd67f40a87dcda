#include "ecbseries.h"

#include "rateplausibility.h"

#include "core/common/textexcerpt.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

// What the ECB Data Portal documents of its data service (SDMX 2.1 REST, over https only
// since 28/01/2021; entry point https://data-api.ecb.europa.eu/service/, formerly
// sdw-wsrest.ecb.europa.eu/service/):
// - a query is <entry point>data/<flow>/<series key>?<parameters>, here flow FM (financial
//   market data) and the keys D.U2.EUR.4F.KR.MRR_FR.LEV (main refinancing operations, fixed
//   rate) and D.U2.EUR.4F.KR.MLFR.LEV (marginal lending facility);
// - parameters: format=csvdata for CSV, detail=dataonly for the observations without their
//   attributes, startPeriod / endPeriod (YYYY-MM-DD for daily series), updatedAfter for
//   what changed since a timestamp;
// - the CSV has a header line naming its columns: KEY, FREQ, the other dimensions of the
//   key, TIME_PERIOD and OBS_VALUE, then any attributes. Which columns come, and in what
//   order, depends on `detail` and may change: they are found by name;
// - HTTP 404 means that no observation matches the query, 400 a malformed one.
// These key-rate series are dated on the day a new rate takes effect (12/06/2024 for the
// decision of 06/06/2024), as the shipped tables are, with one observation per change. The
// documentation does not promise that last point, and a business-day copy of the same rates
// would repeat them day after day: a repeated rate is read as no change.

namespace moratix {

namespace {

QString quoted(const QString &text) { return QStringLiteral("« ") + textExcerpt(text) + QStringLiteral(" »"); }

// The fields of one CSV line: comma-separated, a field in double quotes may hold commas and
// doubled quotes. No value for a quote left open.
std::optional<QStringList> csvFields(const QString &line)
{
    QStringList fields;
    QString field;
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (inQuotes) {
            if (c != QLatin1Char('"'))
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
                field += line[++i];
            else
                inQuotes = false;
        } else if (c == QLatin1Char('"')) {
            inQuotes = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    if (inQuotes)
        return std::nullopt;
    fields << field;
    return fields;
}

std::optional<Date> isoDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int year = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int day = m.captured(3).toInt();
    if (!isRealDate(year, month, day))
        return std::nullopt;
    return Date::fromYmd(year, month, day);
}

// The service writes a plain decimal with a point ("4.25", "0", "-0.5"): anything else, an
// exponent, "NaN" or a comma, is no rate of these series.
std::optional<Decimal> plainDecimal(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^-?\\d{1,6}(\\.\\d{1,10})?$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const Decimal value = Decimal::fromNumberText(text.toStdString());
    if (!value.isValid())
        return std::nullopt;
    return value;
}

EcbSeriesReading refused(const QString &reason)
{
    EcbSeriesReading reading;
    reading.refusal = reason;
    return reading;
}

EcbSeriesReading refusedLine(int line, const QString &reason)
{
    return refused(QStringLiteral("ligne %1 : ").arg(line) + reason);
}

} // namespace

EcbSeriesReading readEcbSeries(const QByteArray &body, const QString &series, Date today)
{
    QString text = QString::fromUtf8(body);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.trimmed().isEmpty())
        return refused(QStringLiteral("la réponse est vide"));
    if (text.trimmed().startsWith(QLatin1Char('<')))
        return refused(QStringLiteral("la réponse est une page web ou un document XML, pas une série de taux en CSV"));

    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // The final line end leaves one empty line; one inside the body does not belong to the
    // format and is refused below.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    const std::optional<QStringList> header = csvFields(lines.first());
    if (!header)
        return refusedLine(1, QStringLiteral("guillemet non refermé dans l'en-tête"));
    const qsizetype dateColumn = header->indexOf(QStringLiteral("TIME_PERIOD"));
    const qsizetype valueColumn = header->indexOf(QStringLiteral("OBS_VALUE"));
    const qsizetype keyColumn = header->indexOf(QStringLiteral("KEY"));
    if (dateColumn < 0 && valueColumn < 0)
        return refused(QStringLiteral("pas de ligne d'en-tête nommant les colonnes TIME_PERIOD et OBS_VALUE"));
    if (dateColumn < 0 || valueColumn < 0)
        return refused(QStringLiteral("la colonne %1 manque à l'en-tête")
                           .arg(dateColumn < 0 ? QStringLiteral("TIME_PERIOD") : QStringLiteral("OBS_VALUE")));
    if (lines.size() < 2)
        return refused(QStringLiteral("la réponse ne contient aucune observation"));

    const QString expectedKey = QStringLiteral("FM.") + series;
    const Date earliest = earliestPlausibleRateDate();
    const Date latest = latestPlausibleRateDate(today);
    EcbSeriesReading reading;
    std::optional<Date> previousDate;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int line = static_cast<int>(i + 1);
        if (lines[i].trimmed().isEmpty())
            return refusedLine(line, QStringLiteral("ligne vide au milieu des observations"));
        const std::optional<QStringList> fields = csvFields(lines[i]);
        if (!fields)
            return refusedLine(line, QStringLiteral("guillemet non refermé"));
        if (fields->size() != header->size())
            return refusedLine(line, QStringLiteral("%1 colonne%2 au lieu des %3 de l'en-tête")
                                         .arg(fields->size())
                                         .arg(fields->size() > 1 ? QStringLiteral("s") : QString())
                                         .arg(header->size()));
        if (keyColumn >= 0 && fields->at(keyColumn) != expectedKey)
            return refusedLine(line, QStringLiteral("série ") + quoted(fields->at(keyColumn))
                                         + QStringLiteral(" au lieu de ") + expectedKey);
        const QString dateText = fields->at(dateColumn).trimmed();
        const std::optional<Date> date = isoDate(dateText);
        if (!date)
            return refusedLine(line, QStringLiteral("date illisible ") + quoted(dateText));
        if (*date < earliest || latest < *date)
            return refusedLine(line, QStringLiteral("date invraisemblable ") + quoted(dateText));
        const QString valueText = fields->at(valueColumn).trimmed();
        const std::optional<Decimal> rate = plainDecimal(valueText);
        if (!rate)
            return refusedLine(line, QStringLiteral("taux illisible ") + quoted(valueText));
        if (!isPlausibleRate(*rate))
            return refusedLine(line, QStringLiteral("taux invraisemblable ") + quoted(valueText));
        if (previousDate && *date <= *previousDate)
            return refusedLine(line, QStringLiteral("le %1 ne suit pas le %2 de la ligne précédente")
                                         .arg(formatDate(*date), formatDate(*previousDate)));
        previousDate = date;
        if (reading.decisions.empty() || reading.decisions.back().rate != *rate)
            reading.decisions.push_back({*date, *rate});
    }
    return reading;
}

} // namespace moratix

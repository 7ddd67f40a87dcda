/*
 * Runs a whole calculation on the fuzz bytes taken as a case file. The bytes go into a scratch
 * file, and bits of the input's length choose the options, the settings and one of two data
 * folders. Then the calculator runs against the shipped rate tables. A finished run must print a
 * JSON statement with numeric amounts. A refused run must give its reasons, and any other status
 * is a finding.
 */
#include "fuzzentries.h"
#include "fuzzscratch.h"

#include "cli/calculator.h"
#include "cli/outputformat.h"
#include "core/statement/identityfile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace moratix::fuzz {

namespace {

// Two data folders without tables of their own, so that the shipped ones are used: one
// plain, one whose firm identity asks for the day-by-day variant.
QString dataFolder(bool dayByDay)
{
    // Each folder is created and given an identity file only on its first use in the process, and
    // later runs reuse it.
    const QString folder = scratchPath(dayByDay ? QStringLiteral("data-jour") : QStringLiteral("data"));
    if (!QDir(folder).exists()) {
        QDir().mkpath(folder);
        IdentityFileContent identity;
        if (dayByDay)
            identity.identity.fax = QStringLiteral("§");
        writeIdentityFile(QDir(folder).filePath(kIdentityFileName), identity);
    }
    return folder;
}

// The list of fields ends with a null pointer. A missing field is not a double either, so it is
// reported like a text value.
QString numberFault(const QJsonObject &row, const char *const *fields)
{
    for (; *fields; ++fields)
        if (!row.value(QString::fromUtf8(*fields)).isDouble())
            return QStringLiteral("the statement's %1 is not a number").arg(QString::fromUtf8(*fields));
    return QString();
}

// The statement on standard output is well-formed JSON whose amounts are all numbers.
QString statementFault(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // A failed parse gives a null document, which is not an object. Valid JSON whose top level is
    // an array is refused the same way.
    if (!doc.isObject())
        return QStringLiteral("the JSON statement does not parse: ") + error.errorString();
    static const char *const globalFields[] = {"Montant", "Solde", "CumulIntérêts", nullptr};
    static const char *const detailFields[] = {"Jours", "Montant", "Taux", "Intérêts", "CumulIntérêts", nullptr};
    // A missing "global" reads as an empty object, so its first field is reported as not a number.
    if (QString fault = numberFault(doc[QLatin1String("global")].toObject(), globalFields); !fault.isEmpty())
        return fault;
    // A missing "detail" reads as an empty array, so no rows are checked.
    for (const QJsonValue &row : doc[QLatin1String("detail")].toArray())
        if (QString fault = numberFault(row.toObject(), detailFields); !fault.isEmpty())
            return fault;
    return QString();
}

} // namespace

QString fuzzCalculation(const uint8_t *data, std::size_t size)
{
    const QString caseFile = scratchPath(QStringLiteral("calcul.dos"));
    // A scratch file that cannot be written is not a finding of the reader, so the input is passed
    // over.
    if (!writeRawFile(caseFile, inputBytes(data, size)))
        return QString();
    // bit(n) is bit n of the input's length. For a length of 37 (binary 100101), bits 0, 2 and 5
    // are set: half-yearly periods, Anatocisme "1" and the day-by-day folder.
    const auto bit = [size](int n) { return ((size >> n) & 1) != 0; };
    cli::CliOptions o;
    o.cases = {{caseFile, false, QString()}};
    o.dataDir = dataFolder(bit(5));
    // A fixed date makes an input give the same run on any day it is replayed.
    o.today = QStringLiteral("15/06/2026");
    o.semester = bit(0);
    o.l211Judgment = bit(1);
    o.settingOverrides = {{QStringLiteral("Anatocisme"), bit(2) ? QStringLiteral("1") : QStringLiteral("0")},
                          {QStringLiteral("Capitaliser"), bit(3) ? QStringLiteral("1") : QStringLiteral("0")},
                          {QStringLiteral("Monnaie"), bit(4) ? QStringLiteral("1") : QStringLiteral("0")},
                          {QStringLiteral("Entete"), QStringLiteral("0")}};
    o.format = cli::outputFormatNamed(QStringLiteral("json"));

    const cli::CalculatorResult result = cli::runCalculator(o, QStringLiteral(MORATIX_FUZZ_SHIPPED_RATES));
    switch (result.status) {
    case cli::ExitDone:
        return statementFault(result.output);
    case cli::ExitUnreadable:
    case cli::ExitNotCalculable:
        // Refusing the case is acceptable only when the result carries at least one error message.
        return result.errors.isEmpty() ? QStringLiteral("a run stopped without saying why") : QString();
    default:
        return QStringLiteral("a run without documents ended with status %1").arg(result.status);
    }
}

} // namespace moratix::fuzz

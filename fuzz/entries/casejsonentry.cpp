/*
 * Reads the fuzz bytes as a case in JSON against one own rate table. It checks that the reader
 * returns either a case or a reason, never both and never neither. An accepted case, written as
 * JSON, must read back and write out to the same bytes.
 */
#include "fuzzentries.h"
#include "fuzzscratch.h"

#include "core/casefiles/casejsonreader.h"
#include "core/casefiles/casejsonwriter.h"

namespace moratix::fuzz {

QString fuzzCaseJson(const uint8_t *data, std::size_t size)
{
    const std::vector<RateCatalogueEntry> ownTables{{2, QStringLiteral("Suisse"), QStringLiteral("Taux2Suisse.txt")}};
    QString error;
    const std::optional<CaseData> read = readCaseJson(inputBytes(data, size), ownTables, &error);
    // Each outcome must be signalled in exactly one way: a case with no reason, or a reason with
    // no case.
    if (read.has_value() == !error.isEmpty())
        return QStringLiteral("a case and a reason: exactly one of them is expected");
    if (!read)
        return QString();
    // Whatever was accepted is written as JSON that reads back into a case written alike.
    const QByteArray written = caseAsJson(*read, ownTables);
    const std::optional<CaseData> back = readCaseJson(written, ownTables, &error);
    if (!back)
        return QStringLiteral("the case written as JSON is refused: ") + error.left(200);
    // The comparison is on the written bytes, so the JSON must be stable after a single round
    // trip.
    if (caseAsJson(*back, ownTables) != written)
        return QStringLiteral("the case written as JSON reads back into another case");
    return QString();
}

} // namespace moratix::fuzz

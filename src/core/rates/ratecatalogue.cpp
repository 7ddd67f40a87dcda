/*
 * Lists the rate tables of a data folder and recovers a table's name from its file name. One
 * pattern, "Taux", one to four digits, then a name starting with a non-digit, then ".txt", serves
 * all three functions.
 */
#include "ratecatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace moratix {

namespace {

QRegularExpressionMatch matchTableFileName(const QString &fileName)
{
    // The name must start with a non-digit, so "Taux12Suisse.txt" gives index 12 and name
    // "Suisse", and "Taux12345X.txt" matches nothing.
    static const QRegularExpression pattern(QStringLiteral("^Taux(\\d{1,4})(\\D.*)\\.txt$"));
    return pattern.match(fileName);
}

} // namespace

QString catalogueNameOf(const QString &fileName)
{
    const QRegularExpressionMatch m = matchTableFileName(fileName);
    return m.hasMatch() ? m.captured(2) : QString();
}

QString rateTableNameOfFile(const QString &path)
{
    const QFileInfo file(path);
    const QString name = catalogueNameOf(file.fileName());
    return name.isEmpty() ? file.completeBaseName() : name;
}

std::vector<RateCatalogueEntry> rateCatalogue(const QString &dataFolder)
{
    std::vector<RateCatalogueEntry> entries;
    for (const QString &name : QDir(dataFolder).entryList({QStringLiteral("Taux*.txt")}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = matchTableFileName(name);
        // A link to a device passes for a file in the listing; a table that never ends
        // (/dev/zero) would be copied until the disk is full.
        if (!m.hasMatch() || !QFileInfo(QDir(dataFolder).filePath(name)).isFile())
            continue;
        const int index = m.captured(1).toInt();
        // Files sharing an index ("Taux02A.txt", "Taux2B.txt") keep only the first in name order.
        const bool taken = std::any_of(entries.begin(), entries.end(),
                                       [index](const RateCatalogueEntry &e) { return e.index == index; });
        if (!taken)
            entries.push_back({index, m.captured(2), name});
    }
    // Name order puts "Taux10" before "Taux2", so entries are sorted again by index; indexes are
    // unique here.
    std::sort(entries.begin(), entries.end(),
              [](const RateCatalogueEntry &a, const RateCatalogueEntry &b) { return a.index < b.index; });
    return entries;
}

} // namespace moratix

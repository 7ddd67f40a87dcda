/*
 * Maps a case's country index and rate choice to the file of its rate table. France goes through
 * its variant's file name, or the France table when the choice has none. Other countries go
 * through a scan of the data folder, then of the shipped folder, for a "Taux" file with the
 * country's index. Each lookup gives an empty string when nothing is found.
 */
#include "ratetablefiles.h"

#include "common/datafolders.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace moratix {

QString frenchVariantFileName(int rateChoice)
{
    switch (rateChoice) {
    case 1: return QStringLiteral("FrancePro.txt");
    case 2: return QStringLiteral("FrancePart.txt");
    case 3: return QStringLiteral("FranceBCE.txt");
    case 4: return kBanqueDeFranceFileName;
    default: return QString();
    }
}

namespace {

QString existing(const QString &path) { return QFileInfo::exists(path) ? path : QString(); }

// "Taux" + the index + a name that does not begin with a digit, so that table 1 is never
// taken for table 12.
QString userTablePath(const QString &folder, int index)
{
    // With no folder there is nothing to scan; QDir of an empty path would list the current
    // directory instead.
    if (folder.isEmpty())
        return QString();
    // \D after the index: for index 1, "Taux1Belgique.txt" matches, but a name where a digit
    // follows the 1 does not.
    const QRegularExpression pattern(QStringLiteral("^Taux%1\\D.*\\.txt$").arg(index));
    const QStringList names = QDir(folder).entryList({QStringLiteral("Taux*.txt")}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        if (pattern.match(name).hasMatch())
            return QDir(folder).filePath(name);
    return QString();
}

} // namespace

QString caseRateTablePath(const DataFolders &folders, int countryIndex, int rateChoice)
{
    if (countryIndex == 0) {
        const QString variant = frenchVariantFileName(rateChoice);
        return existing(folders.locate(variant.isEmpty() ? kFranceTableFileName : variant));
    }
    if (countryIndex < 0)
        return QString();
    const QString own = userTablePath(folders.data, countryIndex);
    // A user's own table in the data folder wins over a shipped one with the same index.
    return own.isEmpty() ? userTablePath(folders.shipped, countryIndex) : own;
}

} // namespace moratix

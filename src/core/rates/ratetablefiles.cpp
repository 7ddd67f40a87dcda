#include "ratetablefiles.h"

#include "core/calc/ratetablekind.h"
#include "core/common/datafolders.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace moratix {

namespace {

QString existing(const QString &path) { return QFileInfo::exists(path) ? path : QString(); }

// "Taux" + the index + a name that does not begin with a digit, so that table 1 is never
// taken for table 12.
QString userTablePath(const QString &folder, int index)
{
    if (folder.isEmpty())
        return QString();
    const QRegularExpression pattern(QStringLiteral("^Taux%1\\D.*\\.txt$").arg(index));
    const QStringList names = QDir(folder).entryList({QStringLiteral("Taux*.txt")}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        if (pattern.match(name).hasMatch())
            return QDir(folder).filePath(name);
    return QString();
}

} // namespace

QString caseRateTablePath(const DataFolders &folders, const RateTableKind &kind)
{
    if (kind.isVariant())
        return existing(folders.locate(kind.fileName()));
    const QString own = userTablePath(folders.data, kind.listIndex());
    return own.isEmpty() ? userTablePath(folders.shipped, kind.listIndex()) : own;
}

} // namespace moratix

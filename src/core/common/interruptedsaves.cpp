/*
 * Builds the temporary names that saves use and removes old leftovers of interrupted saves from a
 * folder.
 */
#include "interruptedsaves.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace moratix {

QString interruptedSaveTemplate(const QString &path)
{
    return path + kInterruptedSaveMarker + QStringLiteral("XXXXXX");
}

int removeInterruptedSaves(const QString &folder, const QString &extension, const QDateTime &before)
{
    // The six characters are the ones QTemporaryFile draws in place of the X's.
    const QRegularExpression temporary(QStringLiteral("^.+%1%2[A-Za-z0-9]{6}$")
                                           .arg(QRegularExpression::escape(extension),
                                                QRegularExpression::escape(kInterruptedSaveMarker)));
    int removed = 0;
    const QDir dir(folder);
    // The wildcard only narrows the listing. The expression then requires exactly six letters or
    // digits after the marker and at least one character before the extension.
    const QFileInfoList candidates = dir.entryInfoList(
        {QLatin1Char('*') + extension + kInterruptedSaveMarker + QStringLiteral("??????")}, QDir::Files);
    for (const QFileInfo &file : candidates) {
        // A file modified at or after `before` is kept, and so is any name the wildcard let
        // through but the expression refuses.
        if (!temporary.match(file.fileName()).hasMatch() || file.lastModified() >= before)
            continue;
        // A file that cannot be removed is not counted and is left in place.
        if (QFile::remove(file.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace moratix

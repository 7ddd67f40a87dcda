/*
 * Deletes leftover save temporaries from one folder and returns how many it removed.
 */
#include "interruptedsaves.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace moratix {

int removeInterruptedSaves(const QString &folder, const QString &extension, const QDateTime &before)
{
    // The six letters are the ones QSaveFile draws; anything else is no temporary of ours.
    const QRegularExpression temporary(QStringLiteral("^.+%1\\.[A-Za-z]{6}$")
                                           .arg(QRegularExpression::escape(extension)));
    int removed = 0;
    const QDir dir(folder);
    const QFileInfoList candidates = dir.entryInfoList({QLatin1Char('*') + extension + QStringLiteral(".??????")},
                                                       QDir::Files);
    for (const QFileInfo &file : candidates) {
        // A file modified exactly at `before`, or later, is kept.
        if (!temporary.match(file.fileName()).hasMatch() || file.lastModified() >= before)
            continue;
        // A file that cannot be removed is passed over and not counted.
        if (QFile::remove(file.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace moratix

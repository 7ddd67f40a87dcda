#include "filetargets.h"

#include <QDir>
#include <QFileInfo>

namespace moratix {

bool canBeReplacedByAFile(const QString &path)
{
    const QFileInfo info(path);
    // A link that leads nowhere is left to the writer, which makes the file it names.
    return !info.exists() || info.isFile();
}

QString notAFileTargetMessage(const QString &path)
{
    return QStringLiteral("Impossible d'écrire dans %1 : ce n'est pas un fichier ordinaire "
                          "(périphérique, tube ou dossier), il n'a pas été remplacé.")
        .arg(QDir::toNativeSeparators(path));
}

bool isRegularFile(const QString &path) { return QFileInfo(path).isFile(); }

} // namespace moratix

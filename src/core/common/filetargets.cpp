/*
 * Checks the targets and inputs of a run before any file is written: whether a path can take a
 * renamed file, whether an output would land on an input, and whether an input is a regular file.
 * It also builds the French messages shown when a target is refused.
 */
#include "filetargets.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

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

bool isSameFile(const QString &target, const QString &input)
{
    if (target.isEmpty() || input.isEmpty())
        return false;
    std::error_code error;
    const std::filesystem::path a(target.toStdU16String()), b(input.toStdU16String());
    // equivalent reports an error when either path does not exist, and that error makes the result
    // false rather than an exception.
    return std::filesystem::equivalent(a, b, error) && !error;
}

QString replacesAnInputMessage(const QString &target, const QString &input)
{
    return QStringLiteral("Impossible d'écrire dans %1 : c'est le fichier %2 lu pour ce calcul, "
                          "il n'a pas été remplacé.")
        .arg(QDir::toNativeSeparators(target), input);
}

bool isRegularFile(const QString &path) { return QFileInfo(path).isFile(); }

} // namespace moratix

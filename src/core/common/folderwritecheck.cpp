/*
 * Tells whether a folder can take new files by creating, writing one byte to and deleting a probe
 * file, and turns the reason for a failure into French. On Unix the reason comes from errno
 * through reasonOf. On other systems only a general reason is given.
 */
#include "folderwritecheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace moratix {

namespace {

#ifdef Q_OS_UNIX
// The system's own words are English; the user is told in French what they mean.
QString reasonOf(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("accès refusé (droits insuffisants sur le dossier)");
    case EROFS: return QStringLiteral("le support est en lecture seule");
    case ENOSPC: return QStringLiteral("le disque est plein");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("le quota d'espace disque est atteint");
#endif
    case ENOENT: return QStringLiteral("le dossier n'existe pas");
    case ENOTDIR: return QStringLiteral("ce n'est pas un dossier");
    // Any other error is shown by its number, so the user still has something to report.
    default: return QStringLiteral("erreur système %1").arg(error);
    }
}
#endif

// Why nothing can be written in `folder`; empty when it can.
QString folderWriteProblem(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("le dossier n'existe pas et n'a pas pu être créé");
    if (!info.isDir())
        return QStringLiteral("ce n'est pas un dossier");
    // The name carries the process number, so that two starts at once never share it.
    const QString probe = QDir(folder).filePath(
        QStringLiteral(".moratix-essai-%1").arg(QCoreApplication::applicationPid()));
#ifdef Q_OS_UNIX
    // O_TRUNC lets a probe left behind by a crashed start with the same process number be reused.
    // Mode 0600 keeps the probe private while it exists.
    const int fd = ::open(QFile::encodeName(probe).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return reasonOf(errno);
    const bool written = ::write(fd, "x", 1) == 1;
    // errno is saved before close and unlink, which may change it.
    const int writeError = errno;
    ::close(fd);
    ::unlink(QFile::encodeName(probe).constData());
    return written ? QString() : reasonOf(writeError);
#else
    // Without errno the failure cannot be told apart, so one general reason covers a refused open,
    // write or flush.
    QFile file(probe);
    const bool written = file.open(QIODevice::WriteOnly) && file.write("x", 1) == 1 && file.flush();
    file.close();
    file.remove();
    return written ? QString() : QStringLiteral("accès refusé ou disque plein");
#endif
}

} // namespace

bool folderIsWritable(const QString &folder, QString *error)
{
    const QString problem = folderWriteProblem(folder);
    // *error is only written on failure and is left as it was on success.
    if (!problem.isEmpty() && error)
        *error = problem;
    return problem.isEmpty();
}

QString dataFolderNotWritableMessage(const QString &folder, const QString &problem)
{
    return QStringLiteral("Le dossier de données %1 ne peut pas être modifié : %2.\n"
                          "Le programme y enregistre ses tables des taux, sa copie de travail et ses résultats. "
                          "Veuillez vérifier les droits d'accès à ce dossier, puis relancer le programme.")
        .arg(QDir::toNativeSeparators(folder), problem);
}

} // namespace moratix

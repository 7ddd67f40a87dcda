/*
 * Resolves file paths in the user's data folder, falling back to the shipped folder. It seeds the
 * data folder from the shipped one and picks the default folders from the environment or the
 * platform.
 */
#include "datafolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace moratix {

QString DataFolders::dataFile(const QString &fileName) const
{
    return QDir(data).filePath(fileName);
}

QString DataFolders::tempFolder() const { return dataFile(QStringLiteral("temp")); }

QString DataFolders::locate(const QString &fileName) const
{
    const QString own = dataFile(fileName);
    // An empty shipped path means no fallback. When neither copy exists, the caller still gets the
    // data folder's path.
    if (QFileInfo::exists(own) || shipped.isEmpty())
        return own;
    const QString fallback = QDir(shipped).filePath(fileName);
    return QFileInfo::exists(fallback) ? fallback : own;
}

void installShippedFiles(const DataFolders &folders)
{
    // Both folders are made before any copy, even when nothing is shipped, so downloads always
    // find their temp folder.
    QDir().mkpath(folders.data);
    QDir().mkpath(folders.tempFolder());
    if (folders.shipped.isEmpty())
        return;
    const QDir shipped(folders.shipped);
    for (const QString &name : shipped.entryList(QDir::Files)) {
        // A file already present is skipped. A failed copy gets no permission change, and the loop
        // goes on to the next name.
        const QString target = folders.dataFile(name);
        // The shipped copies may be read-only; the user's copies are his to change.
        if (!QFileInfo::exists(target) && QFile::copy(shipped.filePath(name), target))
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                              | QFileDevice::ReadOther);
    }
}

QString dataFolderFromEnvironment() { return qEnvironmentVariable("MORATIX_DATA_DIR"); }

QString defaultDataFolder()
{
    const QString fromEnv = dataFolderFromEnvironment();
    if (!fromEnv.isEmpty())
        return fromEnv;
#ifdef Q_OS_WIN
    return QStringLiteral("c:/Moratix_Donnees");
#else
    return QDir::home().filePath(QStringLiteral("Moratix_Donnees"));
#endif
}

QString defaultShippedFolder()
{
    // The path is taken from the executable's folder, not from the working directory.
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../share/moratix"));
}

} // namespace moratix

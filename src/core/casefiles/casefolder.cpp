#include "casefolder.h"

#include "casefilereader.h"
#include "casefilewriter.h"

#include "core/common/cp1252.h"
#include "core/common/settings.h"
#include "core/common/settingsstore.h"
#include "core/common/settingstable.h"
#include "core/common/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace moratix {

namespace {


bool usable(const QString &folder)
{
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && info.isReadable();
}

// Only the first two lines count, and a huge or binary file must not be read whole.
QString caseNameIn(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    auto line = [&file] {
        QByteArray bytes = file.readLine(4096);
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        return decodeCp1252(bytes);
    };
    const QString first = line();
    return first == QLatin1String("*") ? line() : first;
}

} // namespace

CasesFolderChoice usableCasesFolder(const SettingsStore &settings, const QString &dataFolder)
{
    const QString chosen = readSetting(settings, Setting::CasesFolder);
    if (usable(chosen))
        return {chosen, QString()};
    const QString fallback = settings::fallbackCasesFolder(dataFolder);
    QDir().mkpath(fallback);
    return {fallback, chosen};
}

QString unreachableCasesFolderMessage(const CasesFolderChoice &choice)
{
    // A setting spoilt into a huge text must not make a message larger than the screen.
    constexpr qsizetype kShownLength = 200;
    QString shown = QDir::toNativeSeparators(choice.unreachable);
    if (shown.size() > kShownLength)
        shown = shown.left(kShownLength) + QStringLiteral("…");
    return QStringLiteral("Le dossier d'archivage %1 est inaccessible. Jusqu'à la fermeture du programme, "
                          "les dossiers sont lus et enregistrés dans %2.")
        .arg(shown, QDir::toNativeSeparators(choice.folder));
}

std::vector<CaseEntry> listCases(const QString &folder)
{
    std::vector<CaseEntry> cases;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.dos")}, QDir::Files, QDir::Name)) {
        if (name == kWorkingCopyName || name == kEarlierWorkingCopyName)
            continue;
        // The listing takes a link to a device for a file; choosing one that never ends
        // (/dev/zero) would read until memory runs out. What the link leads to must be a file.
        if (!QFileInfo(dir.filePath(name)).isFile())
            continue;
        const QString caseName = caseNameIn(dir.filePath(name));
        if (!caseName.trimmed().isEmpty())
            cases.push_back({name, caseName});
    }
    std::stable_sort(cases.begin(), cases.end(), [](const CaseEntry &a, const CaseEntry &b) {
        return QString::compare(a.caseName, b.caseName, Qt::CaseInsensitive) < 0;
    });
    return cases;
}

QString leftoverWorkingCopy(const QString &casesFolder)
{
    const QDir dir(casesFolder);
    for (const QString &name : {kWorkingCopyName, kEarlierWorkingCopyName})
        if (QFileInfo(dir.filePath(name)).isFile())
            return dir.filePath(name);
    return QString();
}

// The file is read as the window would read it, and both are compared in the form they
// would be saved in: what the reader adds by itself (the default majoration date) is then
// no change of the user's. Done in memory: writing the window out as "temp.txt" first, as
// older versions did, would overwrite any file of that name the user keeps there.
bool isCaseModified(const QString &casesFolder, const QString &fileName, const CaseData &window)
{
    const std::optional<CaseReadResult> saved =
        readCaseFile(QDir(casesFolder).filePath(storedCaseFileName(fileName)), false);
    if (!saved)
        return true;
    const QStringList before = caseFileLines(saved->data);
    const QStringList current = caseFileLines(window);
    if (before.size() != current.size())
        return true;
    for (qsizetype i = 0; i < current.size(); ++i)
        if (before.at(i).trimmed() != current.at(i).trimmed())
            return true;
    return false;
}

QString freeCaseFileName(const QString &casesFolder, const QString &caseName)
{
    const QDir dir(casesFolder);
    const QString stored = storedCaseFileName(caseName + QStringLiteral(".dos"));
    const QString base = stored.chopped(4);
    QString candidate = stored;
    for (int n = 2; QFileInfo::exists(dir.filePath(candidate)) && caseNameIn(dir.filePath(candidate)) != caseName; ++n)
        candidate = base + QLatin1Char('_') + QString::number(n) + QStringLiteral(".dos");
    return candidate;
}

} // namespace moratix

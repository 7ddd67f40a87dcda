#include "caselist.h"

#include "core/casefiles/casefilewriter.h"
#include "core/common/systemerrortext.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <filesystem>

namespace moratix::cli {

namespace {

namespace fs = std::filesystem;

bool isWorkingCopy(const QString &name)
{
    // Letter case aside, as the file systems of Windows and of a Mac see the name.
    return name.compare(kWorkingCopyName, Qt::CaseInsensitive) == 0
        || name.compare(kEarlierWorkingCopyName, Qt::CaseInsensitive) == 0;
}

QString refusalOf(const QString &file, const QString &why)
{
    return QStringLiteral("Impossible de lire le dossier %1 : %2").arg(QDir::toNativeSeparators(file), why);
}

// The name as Qt will open it, and whether it is that name: Qt reads names as UTF-8, so a
// name written in another encoding (an old Windows archive) cannot be opened through it.
std::pair<QString, bool> decodedName(const fs::path &name)
{
#ifdef Q_OS_WIN
    return {QString::fromStdWString(name.native()), true};
#else
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(QByteArray::fromStdString(name.native()));
    return {decoded, !utf8.hasError()};
#endif
}

const QString kNotUtf8 = QStringLiteral("son nom n'est pas écrit en UTF-8 ; renommez le fichier pour le calculer.");

// Every entry of the folder whose name ends in ".dos" but a sub-folder: a pipe or a link
// that leads nowhere is listed too, so that its line says why it was not computed.
std::vector<CaseSource> casesInFolder(const QString &folder)
{
    std::error_code error;
    fs::directory_iterator entries(fs::path(folder.toStdU16String()), error);
    if (error)
        return {{folder, false,
                 QStringLiteral("Impossible de lister le répertoire %1 : %2.")
                     .arg(QDir::toNativeSeparators(folder), frenchSystemError(error))}};
    std::vector<CaseSource> cases;
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        const auto [name, readable] = decodedName(entries->path().filename());
        if (!name.endsWith(QLatin1String(".dos"), Qt::CaseInsensitive) || name.startsWith(QLatin1Char('.'))
            || isWorkingCopy(name))
            continue;
        const QString path = QDir(folder).filePath(name);
        std::error_code statusError;
        const fs::file_status status = entries->status(statusError);
        if (!statusError && fs::is_directory(status))
            continue;
        CaseSource source{path, false, QString()};
        if (!readable)
            source.refusal = refusalOf(path, kNotUtf8);
        else if (statusError == std::errc::too_many_symbolic_link_levels)
            source.refusal = refusalOf(path, QStringLiteral("c'est une boucle de liens symboliques."));
        else if (statusError)
            source.refusal = refusalOf(path, QStringLiteral("c'est un lien vers un fichier introuvable."));
        cases.push_back(source);
    }
    if (error)
        cases.push_back({folder, false,
                         QStringLiteral("Impossible de lister tout le répertoire %1 : %2.")
                             .arg(QDir::toNativeSeparators(folder), frenchSystemError(error))});
    std::sort(cases.begin(), cases.end(), [](const CaseSource &a, const CaseSource &b) { return a.path < b.path; });
    return cases;
}

} // namespace

CaseList listCaseSources(const std::vector<CaseSource> &named)
{
    CaseList list;
    list.several = named.size() > 1;
    for (CaseSource source : named) {
        if (source.json || !QFileInfo(source.path).isDir()) {
            // A name given in another encoding than UTF-8 reaches us with its odd bytes replaced.
            if (source.path.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(source.path))
                source.refusal = refusalOf(source.path, kNotUtf8);
            list.cases.push_back(source);
            continue;
        }
        list.several = true;
        const std::vector<CaseSource> inFolder = casesInFolder(source.path);
        list.cases.insert(list.cases.end(), inFolder.begin(), inFolder.end());
    }
    return list;
}

} // namespace moratix::cli

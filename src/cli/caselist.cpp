#include "caselist.h"

#include "core/casefiles/casefilewriter.h"

#include <QDir>
#include <QFileInfo>

namespace moratix::cli {

CaseList listCaseSources(const std::vector<CaseSource> &named)
{
    CaseList list;
    list.several = named.size() > 1;
    for (const CaseSource &source : named) {
        if (source.json || !QFileInfo(source.path).isDir()) {
            list.cases.push_back(source);
            continue;
        }
        list.several = true;
        const QDir folder(source.path);
        for (const QString &name : folder.entryList({QStringLiteral("*.dos")}, QDir::Files, QDir::Name)) {
            // Letter case aside, as the file systems of Windows and of a Mac see the name.
            if (name.compare(kWorkingCopyName, Qt::CaseInsensitive) == 0
                || name.compare(kEarlierWorkingCopyName, Qt::CaseInsensitive) == 0)
                continue;
            list.cases.push_back({folder.filePath(name), false});
        }
    }
    return list;
}

} // namespace moratix::cli

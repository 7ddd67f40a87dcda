#pragma once

#include <QString>

namespace moratix {

// Why nothing can be written in `folder`, in French ("accès refusé"), found by making and
// removing a small file there; empty when it can be written.
QString folderWriteProblem(const QString &folder);

// What the window says before it ends when its data folder cannot be written.
QString dataFolderNotWritableMessage(const QString &folder, const QString &problem);

} // namespace moratix

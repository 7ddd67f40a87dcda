#pragma once

#include <QString>

namespace moratix {

// Whether a file can be written in `folder`, found by making and removing a small one there;
// when not, *error says why in French ("accès refusé"). Like every reader and writer here
// that may fail for a reason the user must read: success returned, the reason in *error.
bool folderIsWritable(const QString &folder, QString *error = nullptr);

// What the window says before it ends when its data folder cannot be written.
QString dataFolderNotWritableMessage(const QString &folder, const QString &problem);

} // namespace moratix

#pragma once

#include <QDateTime>
#include <QString>

namespace moratix {

// Every file is saved through a temporary file beside it, renamed over it once whole
// (writeTextLines). A crash or a power cut between the two leaves that temporary behind;
// neither the list of cases nor the list of tables takes it for one of theirs, but each
// crash would add one more to the folder.

// The name of the temporary a save of `path` writes first, as QTemporaryFile takes it: the
// file's name, the marker kInterruptedSaveMarker, then six random characters
// ("Dupont.dos.~moratix-kGxRtq"). The marker is what sets it apart from a user's own
// "Dupont.dos.ancien".
QString interruptedSaveTemplate(const QString &path);
inline const QString kInterruptedSaveMarker = QStringLiteral(".~moratix-");

// Removes from `folder` the temporaries of the files ending in `extension` (".dos",
// ".txt") last written before `before`: a younger one may be the save another copy of the
// program is making at this moment. Returns how many were removed.
int removeInterruptedSaves(const QString &folder, const QString &extension, const QDateTime &before);

} // namespace moratix

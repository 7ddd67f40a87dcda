#pragma once

#include <QDateTime>
#include <QString>

namespace moratix {

// Every file is saved through a temporary file beside it, named after it plus a dot and six
// letters ("Dupont.dos.kGxRtq"), renamed over it once whole (writeTextLines). A crash or a
// power cut between the two leaves that temporary behind; neither the list of cases nor
// the list of tables takes it for one of theirs, but each crash would add one more to the
// folder. This removes from `folder` the temporaries of the files ending in `extension`
// (".dos", ".txt") last written before `before`: a younger one may be the save another
// copy of the program is making at this moment. Returns how many were removed.
int removeInterruptedSaves(const QString &folder, const QString &extension, const QDateTime &before);

} // namespace moratix

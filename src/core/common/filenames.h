#pragma once

#include <QString>

namespace moratix {

// A name typed by the user made fit to be one file name proposed in a folder: the
// characters that separate folders or that file systems refuse become "_", and a name
// that would be empty or only dots becomes "Moratix". Windows' device names and trailing
// dots and blanks are avoided too. It never leads out of the folder.
QString fileNameFrom(const QString &name);

} // namespace moratix

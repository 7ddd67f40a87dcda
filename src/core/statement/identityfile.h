#pragma once

#include "firmidentity.h"

#include <QString>
#include <optional>

namespace moratix {

inline const QString kIdentityFileName = QStringLiteral("identite.txt");
inline const QString kIdentityFileNotFound = QStringLiteral("Fichier identite.txt non trouvé");

// What "identite.txt" holds: the eight letterhead fields, then an empty line, the chosen
// rate table file name and the country index.
struct IdentityFileContent {
    FirmIdentity identity;
    QString rateTableFile;
    int countryIndex = 0;
};

// Reads the file over `base`: a short file fills what it has and leaves the rest as it
// was. No value when the file cannot be opened, is no regular file or is larger than a
// letterhead can be.
std::optional<IdentityFileContent> readIdentityFile(const QString &path, IdentityFileContent base = {});

// One line per field: a line break inside a field is written as a blank.
bool writeIdentityFile(const QString &path, const IdentityFileContent &content);

class Prompts;

// The reading the program does at start-up and for a new case: the file over `current`,
// or, when it cannot be opened, "Fichier identite.txt non trouvé" and `current` unchanged.
IdentityFileContent readIdentityFileOrWarn(const QString &path, const IdentityFileContent &current, Prompts &prompts);

} // namespace moratix

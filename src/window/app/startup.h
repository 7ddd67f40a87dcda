#pragma once

#include <QString>

namespace moratix {

class SettingsStore;

// The program's version, "major.minor.revision".
QString versionText();

// On the first run (no "Calendrier" setting yet) the settings get their first-run values
// (common/firstrunsettings.h). False when nothing was written.
bool writeFirstRunSettings(SettingsStore &settings);

} // namespace moratix

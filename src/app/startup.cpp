/*
 * Gives the version text and writes the first-run settings once; a stored calendar setting means
 * they are already there, and nothing is overwritten.
 */
#include "startup.h"

#include "common/firstrunsettings.h"
#include "common/settingsstore.h"
#include "common/settingstable.h"

namespace moratix {

QString versionText() { return QStringLiteral(MORATIX_VERSION); }

bool writeFirstRunSettings(SettingsStore &settings)
{
    if (!settings.read(settingName(Setting::Calendar)).isEmpty())
        return false;
    for (const auto &[name, value] : firstRunValues())
        settings.write(name, value);
    return true;
}

} // namespace moratix

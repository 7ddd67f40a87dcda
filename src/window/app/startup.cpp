/*
 * Gives the version text and writes the first-run settings once.
 */
#include "startup.h"

#include "core/common/firstrunsettings.h"
#include "core/common/settingsstore.h"
#include "core/common/settingstable.h"

namespace moratix {

QString versionText() { return QStringLiteral(MORATIX_VERSION); }

bool writeFirstRunSettings(SettingsStore &settings)
{
    // Any non-empty "Calendrier" value means a run has already stored settings, so nothing is
    // overwritten.
    if (!settings.read(settingName(Setting::Calendar)).isEmpty())
        return false;
    for (const auto &[name, value] : firstRunValues())
        settings.write(name, value);
    return true;
}

} // namespace moratix

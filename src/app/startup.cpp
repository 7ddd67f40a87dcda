#include "startup.h"

#include "common/settingsstore.h"

namespace moratix {

QString versionText() { return QStringLiteral(MORATIX_VERSION); }

bool writeFirstRunSettings(SettingsStore &settings)
{
    if (!settings.read(QStringLiteral("Calendrier")).isEmpty())
        return false;
    const std::pair<const char *, const char *> firstValues[] = {
        {"Calendrier", "0"}, {"Capitaliser", "1"}, {"Clavier", "0"}, {"Entete", "1"},
        {"Anatocisme", "1"}, {"Maj", "0"},         {"MajTaux", "1"}, {"Monnaie", "0"}};
    for (const auto &[name, value] : firstValues)
        settings.write(QLatin1String(name), QLatin1String(value));
    return true;
}

} // namespace moratix

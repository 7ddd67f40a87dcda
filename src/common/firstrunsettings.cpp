/*
 * Holds the settings' first-run values and reads a setting with a fallback. A non-empty stored
 * value wins; otherwise the first-run value of that name is used; otherwise the result is an empty
 * text.
 */
#include "firstrunsettings.h"

#include "settingsstore.h"

namespace moratix {

std::vector<std::pair<QString, QString>> firstRunValues()
{
    return {{QStringLiteral("Calendrier"), QStringLiteral("0")}, {QStringLiteral("Capitaliser"), QStringLiteral("1")},
            {QStringLiteral("Clavier"), QStringLiteral("0")},    {QStringLiteral("Entete"), QStringLiteral("1")},
            {QStringLiteral("Anatocisme"), QStringLiteral("1")}, {QStringLiteral("Maj"), QStringLiteral("0")},
            {QStringLiteral("MajTaux"), QStringLiteral("1")},    {QStringLiteral("Monnaie"), QStringLiteral("0")}};
}

QString readOrFirstRunValue(const SettingsStore &store, const QString &name)
{
    // An empty stored text counts as missing, so a setting saved empty reads back as its first-run
    // value.
    const QString stored = store.read(name);
    if (!stored.isEmpty())
        return stored;
    for (const auto &[setting, value] : firstRunValues())
        if (setting == name)
            return value;
    return QString();
}

} // namespace moratix

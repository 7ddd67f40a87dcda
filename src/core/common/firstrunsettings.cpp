/*
 * Takes the first-run values from the settings table's rows, in the table's order, skipping rows
 * that have none.
 */
#include "firstrunsettings.h"

#include "settingsstore.h"
#include "settingstable.h"

namespace moratix {

std::vector<std::pair<QString, QString>> firstRunValues()
{
    std::vector<std::pair<QString, QString>> values;
    for (const SettingRow &row : settingRows())
        if (row.firstRunValue)
            values.emplace_back(QLatin1String(row.name), QLatin1String(row.firstRunValue));
    return values;
}

QString readOrFirstRunValue(const SettingsStore &store, const QString &name)
{
    // A stored empty value counts as no value and falls back to the first-run value.
    const QString stored = store.read(name);
    if (!stored.isEmpty())
        return stored;
    for (const SettingRow &row : settingRows())
        if (row.firstRunValue && name == QLatin1String(row.name))
            return QLatin1String(row.firstRunValue);
    return QString();
}

} // namespace moratix

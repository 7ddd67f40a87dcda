#include "settingstable.h"

#include "settingsstore.h"

namespace moratix {

// A store without a flag or a number reads as off or 0, except where the window's start-up
// would have written another value and a reader meets the store before it has run: the
// automatic rate updates are on, as the first run leaves them, and the French variant is
// the first one.
const std::vector<SettingRow> &settingRows()
{
    static const std::vector<SettingRow> rows{
        {Setting::Calendar, "Calendrier", "0", "0"},
        {Setting::Keypad, "Clavier", "0", "0"},
        {Setting::Letterhead, "Entete", "1", "0"},
        {Setting::NoUpdateOffers, "Maj", "0", "0"},
        {Setting::RateUpdate, "MajTaux", "1", "1"},
        {Setting::Currency, "Monnaie", "0", "0"},
        {Setting::Anatocisme, "Anatocisme", "1", "0"},
        {Setting::Capitaliser, "Capitaliser", "1", "0"},
        {Setting::L211, "L211", nullptr, "0"},
        {Setting::CasesFolder, "Dossier", nullptr, ""},
        {Setting::PdfPrinter, "ImprimantePDF", nullptr, ""},
        {Setting::PaperPrinter, "ImprimantePapier", nullptr, ""},
        {Setting::CountryIndex, "IndiceCmbPays", nullptr, "0"},
        {Setting::FrenchVariant, "OptionCalcul", nullptr, "1"},
        {Setting::EndMessageOff, "MessageFin", nullptr, "0"},
        {Setting::SiteAddress, "AdresseSite", nullptr, ""},
        {Setting::EcbAddress, "AdresseBCE", nullptr, ""},
    };
    return rows;
}

const SettingRow &settingRow(Setting setting)
{
    for (const SettingRow &row : settingRows())
        if (row.setting == setting)
            return row;
    return settingRows().front(); // not reached: every setting has its row
}

QString settingName(Setting setting)
{
    return QLatin1String(settingRow(setting).name);
}

QString readSetting(const SettingsStore &store, Setting setting)
{
    const QString stored = store.read(settingName(setting));
    return stored.isEmpty() ? QLatin1String(settingRow(setting).whenMissing) : stored;
}

bool writeSetting(SettingsStore &store, Setting setting, const QString &text)
{
    return store.write(settingName(setting), text);
}

} // namespace moratix

#pragma once

#include <QString>
#include <vector>

namespace moratix {

class SettingsStore;

// The program's settings, each stored under its own name.
enum class Setting {
    Calendar,        // Calendrier
    Keypad,          // Clavier
    Letterhead,      // Entete
    NoUpdateOffers,  // Maj
    RateUpdate,      // MajTaux
    Currency,        // Monnaie
    Anatocisme,      // Anatocisme
    Capitaliser,     // Capitaliser
    L211,            // L211
    CasesFolder,     // Dossier
    PdfPrinter,      // ImprimantePDF
    PaperPrinter,    // ImprimantePapier
    CountryIndex,    // IndiceCmbPays
    FrenchVariant,   // OptionCalcul
    EndMessageOff,   // MessageFin
    SiteAddress,     // AdresseSite
    EcbAddress,      // AdresseBCE
};

// One row of the table every reader and writer of a setting goes through.
struct SettingRow {
    Setting setting;
    const char *name;          // the name it is stored under
    const char *firstRunValue; // what the window's first run writes; nullptr: it writes nothing
    const char *whenMissing;   // what a store without the value is read as
};

// The row of the setting.
const SettingRow &settingRow(Setting setting);

// Every row.
const std::vector<SettingRow> &settingRows();

// The name the setting is stored under.
QString settingName(Setting setting);

// The stored text of the setting, or its value when missing. The cases folder has no
// fixed value when missing: see settings::casesFolder.
QString readSetting(const SettingsStore &store, Setting setting);

// False when the store could not be written.
bool writeSetting(SettingsStore &store, Setting setting, const QString &text);

} // namespace moratix

#pragma once

#include <QString>

namespace moratix {

class SettingsStore;

// The program's settings, typed, each read and written through the settings table
// (settingstable.h), which says what a missing value reads as. Flags are on only for the
// exact text "1" (L211: on for any text but "0" and empty); numbers are read with the
// leading-number parse into a 16-bit integer.
namespace settings {

bool calendarEnabled(const SettingsStore &store);   // Calendrier
bool keypadEnabled(const SettingsStore &store);     // Clavier
bool letterhead(const SettingsStore &store);        // Entete
bool noUpdateOffers(const SettingsStore &store);    // Maj
bool rateUpdateFlag(const SettingsStore &store);    // MajTaux, "1" exactly; missing: its first-run value
int currency(const SettingsStore &store);           // Monnaie: 0 euro, 1 Pacific franc
int anatocismeRule(const SettingsStore &store);     // Anatocisme: 0 start date, 1 application date
int capitaliserRule(const SettingsStore &store);    // Capitaliser: 0 every 31/12, 1 anniversaries
bool l211Shown(const SettingsStore &store);         // L211
QString casesFolder(const SettingsStore &store, const QString &dataFolder); // Dossier
QString pdfPrinter(const SettingsStore &store);     // ImprimantePDF
QString paperPrinter(const SettingsStore &store);   // ImprimantePapier
int countryIndex(const SettingsStore &store);       // IndiceCmbPays
QString frenchVariant(const SettingsStore &store);  // OptionCalcul, "1" when missing
bool endMessageOff(const SettingsStore &store);     // MessageFin
QString siteAddress(const SettingsStore &store);    // AdresseSite: the maker's site, empty for the default
QString ecbAddress(const SettingsStore &store);     // AdresseBCE: the ECB's data service, empty for the default

void setCalendarEnabled(SettingsStore &store, bool on);
void setKeypadEnabled(SettingsStore &store, bool on);
void setLetterhead(SettingsStore &store, bool on);
void setNoUpdateOffers(SettingsStore &store, bool on);
void setRateUpdateFlag(SettingsStore &store, bool on);
void setCurrency(SettingsStore &store, int currency);
void setL211Shown(SettingsStore &store, bool on);
void setCasesFolder(SettingsStore &store, const QString &folder);
void setPdfPrinter(SettingsStore &store, const QString &printer);
void setPaperPrinter(SettingsStore &store, const QString &printer);
void setCountryIndex(SettingsStore &store, int index);
void setFrenchVariant(SettingsStore &store, int variant);
void setEndMessageOff(SettingsStore &store, bool off);

// The data folder's own cases folder, used when the settings name none or one that cannot
// be used.
QString fallbackCasesFolder(const QString &dataFolder);

// The 16-bit number of a setting's text: leading-number parse, rounded to the nearest
// integer; a value outside the 16-bit range reads as 0.
int toInt16(const QString &text);

} // namespace settings
} // namespace moratix

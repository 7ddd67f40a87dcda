/*
 * Typed accessors over the settings table. Each getter reads a setting's text through readSetting,
 * which puts the table's missing value in place of an empty text, and reads it as a flag, a 16-bit
 * number or plain text. Each setter writes a text form back through writeSetting. Flags are
 * written as "1" or "0" and numbers as plain decimal digits, the forms the getters read.
 */
#include "settings.h"

#include "numberparse.h"
#include "settingsstore.h"
#include "settingstable.h"

#include <QDir>
#include <cmath>

namespace moratix::settings {

namespace {

// Only the exact text "1" is on; "true", " 1" and "2" all read as off.
bool flag(const SettingsStore &store, Setting setting)
{
    return readSetting(store, setting) == QLatin1String("1");
}

// Goes through toInt16, so "12abc" reads as 12, and "abc" or "40000" read as 0.
int number(const SettingsStore &store, Setting setting)
{
    return toInt16(readSetting(store, setting));
}

void setFlag(SettingsStore &store, Setting setting, bool on)
{
    writeSetting(store, setting, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void setNumber(SettingsStore &store, Setting setting, int value)
{
    writeSetting(store, setting, QString::number(value));
}

} // namespace

int toInt16(const QString &text)
{
    // std::round rounds halves away from zero: "2.5" gives 3 and "-2.5" gives -3.
    const double v = std::round(leadingNumber(text));
    // The test is negated so that any value not inside the range gives 0, including the infinity
    // that "1e999" parses to.
    if (!(v >= -32768.0 && v <= 32767.0))
        return 0;
    return static_cast<int>(v);
}

bool calendarEnabled(const SettingsStore &store) { return flag(store, Setting::Calendar); }
bool keypadEnabled(const SettingsStore &store) { return flag(store, Setting::Keypad); }
bool letterhead(const SettingsStore &store) { return flag(store, Setting::Letterhead); }
bool noUpdateOffers(const SettingsStore &store) { return flag(store, Setting::NoUpdateOffers); }
bool rateUpdateFlag(const SettingsStore &store) { return flag(store, Setting::RateUpdate); }
int currency(const SettingsStore &store) { return number(store, Setting::Currency); }
int anatocismeRule(const SettingsStore &store) { return number(store, Setting::Anatocisme); }
int capitaliserRule(const SettingsStore &store) { return number(store, Setting::Capitaliser); }
int countryIndex(const SettingsStore &store) { return number(store, Setting::CountryIndex); }
bool endMessageOff(const SettingsStore &store) { return flag(store, Setting::EndMessageOff); }
QString pdfPrinter(const SettingsStore &store) { return readSetting(store, Setting::PdfPrinter); }
QString paperPrinter(const SettingsStore &store) { return readSetting(store, Setting::PaperPrinter); }
QString frenchVariant(const SettingsStore &store) { return readSetting(store, Setting::FrenchVariant); }
QString siteAddress(const SettingsStore &store) { return readSetting(store, Setting::SiteAddress); }
QString ecbAddress(const SettingsStore &store) { return readSetting(store, Setting::EcbAddress); }

// Unlike the other flags, any text but "0" is on; the table's missing value is "0", so a missing
// L211 is off.
bool l211Shown(const SettingsStore &store)
{
    return readSetting(store, Setting::L211) != QLatin1String("0");
}

// readSetting gives an empty text here when nothing is stored, because the table's missing value
// is empty, and that falls back to the data folder's Dossiers.
QString casesFolder(const SettingsStore &store, const QString &dataFolder)
{
    const QString v = readSetting(store, Setting::CasesFolder);
    return v.isEmpty() ? fallbackCasesFolder(dataFolder) : v;
}

void setCalendarEnabled(SettingsStore &store, bool on) { setFlag(store, Setting::Calendar, on); }
void setKeypadEnabled(SettingsStore &store, bool on) { setFlag(store, Setting::Keypad, on); }
void setLetterhead(SettingsStore &store, bool on) { setFlag(store, Setting::Letterhead, on); }
void setNoUpdateOffers(SettingsStore &store, bool on) { setFlag(store, Setting::NoUpdateOffers, on); }
void setRateUpdateFlag(SettingsStore &store, bool on) { setFlag(store, Setting::RateUpdate, on); }
void setCurrency(SettingsStore &store, int currency) { setNumber(store, Setting::Currency, currency); }
void setL211Shown(SettingsStore &store, bool on) { setFlag(store, Setting::L211, on); }
void setCountryIndex(SettingsStore &store, int index) { setNumber(store, Setting::CountryIndex, index); }
// The variant is written as a number but read back by frenchVariant as its stored text.
void setFrenchVariant(SettingsStore &store, int variant) { setNumber(store, Setting::FrenchVariant, variant); }
void setEndMessageOff(SettingsStore &store, bool off) { setFlag(store, Setting::EndMessageOff, off); }

// Written as given, an empty folder included; casesFolder then reads that as the fallback folder.
void setCasesFolder(SettingsStore &store, const QString &folder)
{
    writeSetting(store, Setting::CasesFolder, folder);
}

void setPdfPrinter(SettingsStore &store, const QString &printer)
{
    writeSetting(store, Setting::PdfPrinter, printer);
}

void setPaperPrinter(SettingsStore &store, const QString &printer)
{
    writeSetting(store, Setting::PaperPrinter, printer);
}

QString fallbackCasesFolder(const QString &dataFolder)
{
    // QDir::filePath joins with a separator: "/data" gives "/data/Dossiers".
    return QDir(dataFolder).filePath(QStringLiteral("Dossiers"));
}

} // namespace moratix::settings

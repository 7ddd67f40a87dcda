/*
 * Reads the program's named settings from a SettingsStore and gives them types. A flag is true
 * only for the exact text "1", and numbers go through toInt16. The cases folder, the French
 * variant and the rate-update flag supply a default when nothing is stored.
 */
#include "settings.h"

#include "firstrunsettings.h"
#include "numberparse.h"
#include "settingsstore.h"

#include <QDir>
#include <cmath>

namespace moratix::settings {

namespace {

bool flag(const SettingsStore &store, const char *name)
{
    return store.read(QLatin1String(name)) == QLatin1String("1");
}

int number(const SettingsStore &store, const char *name)
{
    return toInt16(store.read(QLatin1String(name)));
}

} // namespace

int toInt16(const QString &text)
{
    // The leading number is rounded to the nearest integer. Anything outside the 16-bit range
    // gives 0, and so does NaN, since the negated test also fails for it: 32767.4 gives 32767,
    // while 32767.6 rounds to 32768 and gives 0.
    const double v = std::round(leadingNumber(text));
    if (!(v >= -32768.0 && v <= 32767.0))
        return 0;
    return static_cast<int>(v);
}

// Any text other than "1" reads as off, including "2", "true" and a missing value.
bool calendarEnabled(const SettingsStore &store) { return flag(store, "Calendrier"); }
bool keypadEnabled(const SettingsStore &store) { return flag(store, "Clavier"); }
bool letterhead(const SettingsStore &store) { return flag(store, "Entete"); }
bool noUpdateOffers(const SettingsStore &store) { return flag(store, "Maj"); }
int currency(const SettingsStore &store) { return number(store, "Monnaie"); }
int anatocismeRule(const SettingsStore &store) { return number(store, "Anatocisme"); }
int capitaliserRule(const SettingsStore &store) { return number(store, "Capitaliser"); }
int countryIndex(const SettingsStore &store) { return number(store, "IndiceCmbPays"); }
bool endMessageOff(const SettingsStore &store) { return flag(store, "MessageFin"); }
QString pdfPrinter(const SettingsStore &store) { return store.read(QStringLiteral("ImprimantePDF")); }
QString paperPrinter(const SettingsStore &store) { return store.read(QStringLiteral("ImprimantePapier")); }

// A store without the value belongs to a machine where the window's start-up has not run
// yet, and that start-up writes its first-run value: read it as that.
bool rateUpdateFlag(const SettingsStore &store)
{
    return readOrFirstRunValue(store, QStringLiteral("MajTaux")) == QLatin1String("1");
}

// L211 is read more loosely than the flags above: any non-empty value except "0" means shown.
bool l211Shown(const SettingsStore &store)
{
    const QString v = store.read(QStringLiteral("L211"));
    return !v.isEmpty() && v != QLatin1String("0");
}

// With no "Dossier" stored, the cases live in the "Dossiers" subfolder of the data folder.
QString casesFolder(const SettingsStore &store, const QString &dataFolder)
{
    const QString v = store.read(QStringLiteral("Dossier"));
    if (!v.isEmpty())
        return v;
    return QDir(dataFolder).filePath(QStringLiteral("Dossiers"));
}

// An empty "OptionCalcul" reads as "1"; any stored text is returned as it is, unchecked.
QString frenchVariant(const SettingsStore &store)
{
    const QString v = store.read(QStringLiteral("OptionCalcul"));
    return v.isEmpty() ? QStringLiteral("1") : v;
}

} // namespace moratix::settings

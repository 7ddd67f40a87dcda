#include "settingsstore.h"

#include <QSettings>

namespace moratix {

namespace {

// The program's key in the user's hive: every setting is a value under it.
const QString kProgramKey = QStringLiteral("SOFTWARE\\Moratix\\");

// The value name inside the store for a full registry path, or an empty text when the
// path lies outside the program's own settings.
QString valueName(int hive, const QString &key)
{
    const QString path = hivePrefix(hive) + key;
    const QString programPath = hivePrefix(HiveCurrentUser) + kProgramKey;
    if (!path.startsWith(programPath, Qt::CaseInsensitive))
        return QString();
    QString name = path.mid(programPath.size());
    // Sub-keys become groups; a trailing separator names a key, not a value.
    if (name.isEmpty() || name.endsWith(QLatin1Char('\\')))
        return QString();
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

} // namespace

QString hivePrefix(int hive)
{
    switch (hive) {
    case HiveClassesRoot: return QStringLiteral("HKCR\\");
    case HiveLocalMachine: return QStringLiteral("HKLM\\");
    case HiveCurrentUser: return QStringLiteral("HKCU\\");
    case HiveUsers: return QStringLiteral("HKEY_USERS\\");
    case HiveCurrentConfig: return QStringLiteral("HKEY_CURRENT_CONFIG\\");
    default: return QString();
    }
}

SettingsStore::SettingsStore()
#ifdef Q_OS_WIN
    // Directly under SOFTWARE\Moratix, as the key paths say; an organisation/application
    // pair would put every value one level deeper, in Software\Moratix\Moratix.
    : settings_(std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\") + kProgramKey.chopped(1),
                                            QSettings::NativeFormat))
#else
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Moratix"), QStringLiteral("Moratix")))
#endif
{
}

SettingsStore::SettingsStore(const QString &iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::registryRead(int hive, const QString &key) const
{
    const QString name = valueName(hive, key);
    if (name.isEmpty())
        return QString();
    const QVariant value = settings_->value(name);
    // An INI line edited by hand as "HP, bureau" comes back as a list; every setting is
    // one text, so give it back whole rather than as the empty text toString() makes of it.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

bool SettingsStore::registryWrite(int hive, const QString &key, const QString &value, int type)
{
    if (type < RegSz || type > RegExpandSz)
        return false;
    const QString name = valueName(hive, key);
    if (name.isEmpty())
        return false;
    settings_->setValue(name, value);
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

void SettingsStore::registryDelete(int hive, const QString &key)
{
    const QString name = valueName(hive, key);
    if (name.isEmpty())
        return;
    settings_->remove(name);
    settings_->sync();
}

QString SettingsStore::read(const QString &name) const
{
    return registryRead(HiveCurrentUser, kProgramKey + name);
}

bool SettingsStore::write(const QString &name, const QString &value)
{
    return registryWrite(HiveCurrentUser, kProgramKey + name, value, RegSz);
}

void SettingsStore::remove(const QString &name)
{
    registryDelete(HiveCurrentUser, kProgramKey + name);
}

} // namespace moratix

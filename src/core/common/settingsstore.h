#pragma once

#include <QString>
#include <memory>

class QSettings;

namespace moratix {

// Hive codes of the settings API. Only the current user's hive has a store behind it.
enum Hive { HiveClassesRoot = 0, HiveLocalMachine = 1, HiveCurrentUser = 2, HiveUsers = 3,
            HiveCurrentConfig = 4 };

// Value type codes accepted by registryWrite; every value is kept as text.
enum RegistryType { RegSz = 0, RegDword = 1, RegBinary = 2, RegExpandSz = 3 };

QString hivePrefix(int hive);

// The per-user settings, under the key path SOFTWARE\Moratix\NAME, kept in QSettings:
// the registry on Windows, an INI file under the XDG configuration folder elsewhere.
// A missing value is never an error: reads give the empty text and each reader applies
// its own default (see settings.h).
class SettingsStore {
public:
    // The user's own store.
    SettingsStore();
    // A store kept in the given INI file (tests, and a --settings option).
    explicit SettingsStore(const QString &iniFile);
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    QString registryRead(int hive, const QString &key) const;
    // False when nothing was written: an unknown type code, a key outside the program's
    // own settings, or a store that cannot be written.
    bool registryWrite(int hive, const QString &key, const QString &value, int type);
    void registryDelete(int hive, const QString &key);

    // Shorthands for the program's own settings, SOFTWARE\Moratix\NAME in the user's hive.
    QString read(const QString &name) const;
    bool write(const QString &name, const QString &value);
    void remove(const QString &name);

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace moratix

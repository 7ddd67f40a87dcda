/*
 * Tests the settings store, which offers registry-style reads, writes and deletes over an INI
 * file, and the typed getters and setters built on it. Before each test, init() gives it a fresh
 * temporary folder, and the test opens one or more SettingsStore objects on the same settings.ini
 * path there. The store() helper seeds raw text through the registry path unless a table row marks
 * the value as missing. The data-driven tests then call the typed getter found under that name in
 * a static map. initTestCase has to run before any store is built without a path, so that the
 * per-user file lands in a temporary configuration folder.
 */
#include "core/common/firstrunsettings.h"
#include "core/common/settings.h"
#include "core/common/settingsstore.h"
#include "core/common/settingstable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>

using namespace moratix;

namespace {

// Every registry path the store accepts is this prefix followed by a value name.
// keysOutsideTheProgramAreNotStored shows that the prefix alone, with nothing after it, is
// refused.
const QString kKey = QStringLiteral("SOFTWARE\\Moratix\\");

// A missing value in the tables below.
const QString kMissing = QStringLiteral("<missing>");

// Seeds a value through the registry path with the string type, as another part of the program
// would. A kMissing row writes nothing, which is how the tables test each getter's fallback. A
// failed QVERIFY here returns from this helper only, but Qt still records the failure against the
// running test.
void store(SettingsStore &s, const QString &name, const QString &value)
{
    if (value != kMissing)
        QVERIFY(s.registryWrite(HiveCurrentUser, kKey + name, value, RegSz));
}

} // namespace

// QtTest runs the private slots in declaration order and calls init() before each one. A slot
// whose name ends in _data supplies the rows for the slot of the same name without that suffix.
class TestSettings : public QObject {
    Q_OBJECT

    QTemporaryDir configHome_;
    // Replaced in every init(). Dropping the old pointer destroys the previous QTemporaryDir and
    // removes its folder, so each test starts without a settings.ini.
    std::unique_ptr<QTemporaryDir> dir_;
    // Holds only a path. The file appears on the first write through a store, or when
    // handEditedCommaValueReadsAsText writes it by hand.
    QString ini_;

private slots:
    void initTestCase()
    {
        // Before the first QSettings, which keeps the folder it finds: the user's own store
        // must land in the test's folder, not in the real user's configuration.
        QVERIFY(configHome_.isValid());
        // On Unix-like systems QSettings takes the per-user folder from XDG_CONFIG_HOME.
        // QFile::encodeName turns the path into the local 8-bit form that the environment expects.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome_.path()));
    }

    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        ini_ = dir_->filePath(QStringLiteral("settings.ini"));
    }

    void missingValueReadsEmpty()
    {
        SettingsStore s(ini_);
        // A store on a file that does not exist yet reads empty text by both routes, the full
        // registry key and the bare value name, and reports no error.
        QCOMPARE(s.registryRead(HiveCurrentUser, kKey + QStringLiteral("Calendrier")), QString());
        QCOMPARE(s.read(QStringLiteral("Calendrier")), QString());
    }

    void everyTextTypeWritesText_data()
    {
        // The rows are type codes 0 to 3, named after registry value kinds. The store accepts each
        // of them and keeps the value as text.
        QTest::addColumn<int>("type");
        QTest::newRow("REG_SZ") << 0;
        QTest::newRow("REG_DWORD") << 1;
        QTest::newRow("REG_BINARY") << 2;
        QTest::newRow("REG_EXPAND_SZ") << 3;
    }

    void everyTextTypeWritesText()
    {
        QFETCH(int, type);
        SettingsStore s(ini_);
        // The same text "1" reads back whatever the type, so the type code changes nothing in what
        // is stored.
        QVERIFY(s.registryWrite(HiveCurrentUser, kKey + QStringLiteral("Monnaie"), QStringLiteral("1"), type));
        QCOMPARE(s.registryRead(HiveCurrentUser, kKey + QStringLiteral("Monnaie")), QStringLiteral("1"));
    }

    void unknownTypeWritesNothing_data()
    {
        QTest::addColumn<int>("type");
        // 4 and -1 sit just outside the range 0 to 3 accepted by the previous table.
        QTest::newRow("type 4") << 4;
        QTest::newRow("type -1") << -1;
    }

    void unknownTypeWritesNothing()
    {
        QFETCH(int, type);
        SettingsStore s(ini_);
        // A refused write returns false and creates no key in the file.
        QVERIFY(!s.registryWrite(HiveCurrentUser, kKey + QStringLiteral("Entete"), QStringLiteral("1"), type));
        QCOMPARE(s.read(QStringLiteral("Entete")), QString());
        // Nor does it touch a value already there.
        s.write(QStringLiteral("Entete"), QStringLiteral("0"));
        QVERIFY(!s.registryWrite(HiveCurrentUser, kKey + QStringLiteral("Entete"), QStringLiteral("1"), type));
        QCOMPARE(s.read(QStringLiteral("Entete")), QStringLiteral("0"));
    }

    void onlyTheUsersHiveHasAStore_data()
    {
        // Code 2 is left out of these rows: hivePrefixNames names it HKCU, the hive that the store
        // backs. Every other code, in range or not, must act as if no storage existed.
        QTest::addColumn<int>("hive");
        QTest::newRow("HKCR") << 0;
        QTest::newRow("HKLM") << 1;
        QTest::newRow("HKEY_USERS") << 3;
        QTest::newRow("HKEY_CURRENT_CONFIG") << 4;
        QTest::newRow("hive 7") << 7;
        QTest::newRow("hive -1") << -1;
    }

    void onlyTheUsersHiveHasAStore()
    {
        QFETCH(int, hive);
        SettingsStore s(ini_);
        // The value is written by its bare name, so it really is in the file. The read, the write
        // and the delete through a foreign hive must all miss it, and the delete must leave it in
        // place.
        s.write(QStringLiteral("Clavier"), QStringLiteral("1"));
        QCOMPARE(s.registryRead(hive, kKey + QStringLiteral("Clavier")), QString());

        QVERIFY(!s.registryWrite(hive, kKey + QStringLiteral("Calendrier"), QStringLiteral("1"), RegSz));
        QCOMPARE(s.read(QStringLiteral("Calendrier")), QString());

        s.registryDelete(hive, kKey + QStringLiteral("Clavier"));
        QCOMPARE(s.read(QStringLiteral("Clavier")), QStringLiteral("1"));
    }

    void keysOutsideTheProgramAreNotStored_data()
    {
        // The rows are a path under another program's prefix, the prefix with an empty value name,
        // and an empty key. Each must fail to write and must read as empty.
        QTest::addColumn<QString>("key");
        QTest::newRow("another program") << "SOFTWARE\\Autre\\Calendrier";
        QTest::newRow("the program's key itself") << "SOFTWARE\\Moratix\\";
        QTest::newRow("empty") << "";
    }

    void keysOutsideTheProgramAreNotStored()
    {
        QFETCH(QString, key);
        SettingsStore s(ini_);
        QVERIFY(!s.registryWrite(HiveCurrentUser, key, QStringLiteral("1"), RegSz));
        QCOMPARE(s.registryRead(HiveCurrentUser, key), QString());
    }

    void hivePrefixNames_data()
    {
        // Codes 0 to 4 map to the hive names, each with a trailing backslash. Codes outside that
        // range give an empty prefix rather than failing.
        QTest::addColumn<int>("hive");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("0") << 0 << "HKCR\\";
        QTest::newRow("1") << 1 << "HKLM\\";
        QTest::newRow("2") << 2 << "HKCU\\";
        QTest::newRow("3") << 3 << "HKEY_USERS\\";
        QTest::newRow("4") << 4 << "HKEY_CURRENT_CONFIG\\";
        QTest::newRow("5 is unknown") << 5 << "";
        QTest::newRow("-1 is unknown") << -1 << "";
    }

    void hivePrefixNames()
    {
        QFETCH(int, hive);
        QFETCH(QString, prefix);
        QCOMPARE(hivePrefix(hive), prefix);
    }

    void deleteRemovesTheValue()
    {
        SettingsStore s(ini_);
        s.write(QStringLiteral("Dossier"), QStringLiteral("/srv/dossiers"));
        // A registry-style delete with the full key removes a value that was written by its bare
        // name, which shows that both routes reach the same entry.
        s.registryDelete(HiveCurrentUser, kKey + QStringLiteral("Dossier"));
        QCOMPARE(s.read(QStringLiteral("Dossier")), QString());
        // Deleting what is not there is no error either.
        s.registryDelete(HiveCurrentUser, kKey + QStringLiteral("Dossier"));
        // A new store on the same path confirms that the removal reached the file and not only the
        // first store's view of it.
        QCOMPARE(SettingsStore(ini_).read(QStringLiteral("Dossier")), QString());
    }

    // Printer names and folders carry commas, accents, backslashes and quotes; the store
    // must give back the same text, through the file.
    void textsSurviveTheFile_data()
    {
        // The QSettings INI format treats commas, quotes and a leading @ specially, so each row
        // checks that the store's escaping round-trips. The empty row checks that "" comes back as
        // "" and is not dropped.
        QTest::addColumn<QString>("value");
        QTest::newRow("Windows folder") << "C:\\Moratix_Donnees\\Dossiers";
        QTest::newRow("comma and accent") << QString::fromUtf8("HP LaserJet, étage 2");
        QTest::newRow("quotes and equals") << "\"PDF\" = oui; non";
        QTest::newRow("at sign first") << "@Imprimante";
        QTest::newRow("blanks around") << "  1  ";
        QTest::newRow("empty text") << "";
    }

    void textsSurviveTheFile()
    {
        QFETCH(QString, value);
        {
            SettingsStore s(ini_);
            QVERIFY(s.write(QStringLiteral("ImprimantePapier"), value));
        }
        QCOMPARE(SettingsStore(ini_).read(QStringLiteral("ImprimantePapier")), value);
    }

    // The options dialog and the start-up each use their own store on the same file.
    void anotherStoreSeesAWriteAtOnce()
    {
        SettingsStore reader(ini_);
        QCOMPARE(reader.read(QStringLiteral("Entete")), QString());
        // The reader is built before the key exists. It must then see both the writer's write and
        // its removal, so its reads cannot come from a copy taken when it was constructed.
        SettingsStore writer(ini_);
        writer.write(QStringLiteral("Entete"), QStringLiteral("1"));
        QCOMPARE(reader.read(QStringLiteral("Entete")), QStringLiteral("1"));
        writer.remove(QStringLiteral("Entete"));
        QCOMPARE(reader.read(QStringLiteral("Entete")), QString());
    }

    // A hand-edited file may hold a list-looking value; it is still one text.
    void handEditedCommaValueReadsAsText()
    {
        QFile f(ini_);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Raw bytes, so nothing is escaped. QSettings would split this unquoted comma line into a
        // list, yet the store must return the whole text exactly as it stands on the line.
        f.write("[General]\nImprimantePapier=HP, bureau\nMonnaie=1\n");
        f.close();
        SettingsStore s(ini_);
        QCOMPARE(s.read(QStringLiteral("Monnaie")), QStringLiteral("1"));
        QCOMPARE(s.read(QStringLiteral("ImprimantePapier")), QStringLiteral("HP, bureau"));
    }

    void usersOwnStoreIsUnderTheConfigFolder()
    {
        {
            // A store built with no path uses the per-user location. The inner scope closes it
            // before the file check.
            SettingsStore s;
            QVERIFY(s.write(QStringLiteral("OptionCalcul"), QStringLiteral("3")));
        }
#ifndef Q_OS_WIN
        // Checked only off Windows, because the redirected XDG_CONFIG_HOME governs the location
        // only on Unix-like systems.
        QVERIFY(QFile::exists(configHome_.filePath(QStringLiteral("Moratix/Moratix.ini"))));
#endif
        // A second default store reads the value back on every platform.
        QCOMPARE(SettingsStore().read(QStringLiteral("OptionCalcul")), QStringLiteral("3"));
    }

    void numberSettings_data()
    {
        // The numeric getters skip surrounding blanks and stop at trailing text, so " 1 " and "1
        // (XPF)" both give 1. Words and missing values give 0. IndiceCmbPays also gives 0 for a
        // value such as 70000, which is above 65535 and so does not fit in 16 bits.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");

        QTest::newRow("Monnaie missing is euro") << "Monnaie" << kMissing << 0;
        QTest::newRow("Monnaie 1 is Pacific franc") << "Monnaie" << "1" << 1;
        QTest::newRow("Monnaie with blanks") << "Monnaie" << " 1 " << 1;
        QTest::newRow("Monnaie with trailing text") << "Monnaie" << "1 (XPF)" << 1;
        QTest::newRow("Monnaie words read 0") << "Monnaie" << "Euro" << 0;
        QTest::newRow("Anatocisme missing") << "Anatocisme" << kMissing << 0;
        QTest::newRow("Anatocisme 1") << "Anatocisme" << "1" << 1;
        QTest::newRow("Capitaliser missing") << "Capitaliser" << kMissing << 0;
        QTest::newRow("Capitaliser 1") << "Capitaliser" << "1" << 1;
        QTest::newRow("IndiceCmbPays missing") << "IndiceCmbPays" << kMissing << 0;
        QTest::newRow("IndiceCmbPays 2, third entry") << "IndiceCmbPays" << "2" << 2;
        QTest::newRow("IndiceCmbPays 12") << "IndiceCmbPays" << "12" << 12;
        QTest::newRow("IndiceCmbPays outside 16 bits") << "IndiceCmbPays" << "70000" << 0;
    }

    void numberSettings()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(int, expected);
        // Built once for the whole run. Each key is a stored setting name and each value the
        // getter for it; a row whose name has no entry makes at() throw std::out_of_range.
        static const std::map<QString, std::function<int(const SettingsStore &)>> readers{
            {"Monnaie", settings::currency},
            {"Anatocisme", settings::anatocismeRule},
            {"Capitaliser", settings::capitaliserRule},
            {"IndiceCmbPays", settings::countryIndex},
        };
        SettingsStore s(ini_);
        // The raw text goes in through the registry path, and the getter then does all the
        // interpreting.
        store(s, name, value);
        QCOMPARE(readers.at(name)(s), expected);
    }

    void flagSettings_data()
    {
        // Most flags are on only for the exact text "1", so " 1", "01", "2" and "true" all read as
        // off. L211 works the other way round: it is off only when missing, empty or exactly "0",
        // so "oui" and " 0" read as on.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("on");

        QTest::newRow("Calendrier missing") << "Calendrier" << kMissing << false;
        QTest::newRow("Calendrier 1") << "Calendrier" << "1" << true;
        QTest::newRow("Calendrier 0") << "Calendrier" << "0" << false;
        QTest::newRow("Calendrier ' 1' is not exactly 1") << "Calendrier" << " 1" << false;
        QTest::newRow("Calendrier 01 is not exactly 1") << "Calendrier" << "01" << false;
        QTest::newRow("Clavier 1") << "Clavier" << "1" << true;
        QTest::newRow("Clavier missing") << "Clavier" << kMissing << false;
        QTest::newRow("Entete 1") << "Entete" << "1" << true;
        QTest::newRow("Entete missing") << "Entete" << kMissing << false;
        QTest::newRow("Entete 2") << "Entete" << "2" << false;
        QTest::newRow("Maj 1") << "Maj" << "1" << true;
        QTest::newRow("Maj missing") << "Maj" << kMissing << false;
        QTest::newRow("MajTaux 1") << "MajTaux" << "1" << true;
        // The window's first run turns it on; a store without it is read the same way.
        QTest::newRow("MajTaux missing is its first-run value") << "MajTaux" << kMissing << true;
        QTest::newRow("MajTaux 0") << "MajTaux" << "0" << false;
        QTest::newRow("MessageFin 1") << "MessageFin" << "1" << true;
        QTest::newRow("MessageFin true") << "MessageFin" << "true" << false;
        QTest::newRow("L211 missing") << "L211" << kMissing << false;
        QTest::newRow("L211 empty") << "L211" << "" << false;
        QTest::newRow("L211 0") << "L211" << "0" << false;
        QTest::newRow("L211 1") << "L211" << "1" << true;
        QTest::newRow("L211 any other text") << "L211" << "oui" << true;
        QTest::newRow("L211 ' 0' is not exactly 0") << "L211" << " 0" << true;
    }

    void flagSettings()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, on);
        static const std::map<QString, std::function<bool(const SettingsStore &)>> readers{
            {"Calendrier", settings::calendarEnabled},
            {"Clavier", settings::keypadEnabled},
            {"Entete", settings::letterhead},
            {"Maj", settings::noUpdateOffers},
            {"MajTaux", settings::rateUpdateFlag},
            {"MessageFin", settings::endMessageOff},
            {"L211", settings::l211Shown},
        };
        SettingsStore s(ini_);
        store(s, name, value);
        QCOMPARE(readers.at(name)(s), on);
    }

    // What moratix-calc and the start-up read in place of a setting the store lacks.
    void firstRunValueForMissing_data()
    {
        // readOrFirstRunValue returns the stored text when it is not empty, and otherwise the
        // first-run value for that name. A stored empty text counts as absent, while a stored "0"
        // is kept. L211 has no first-run value, so a missing L211 reads as empty.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("read");

        QTest::newRow("Capitaliser missing: anniversaries") << "Capitaliser" << kMissing << "1";
        QTest::newRow("Anatocisme missing: application date") << "Anatocisme" << kMissing << "1";
        QTest::newRow("Entete missing: letterhead") << "Entete" << kMissing << "1";
        QTest::newRow("Monnaie missing: euro") << "Monnaie" << kMissing << "0";
        QTest::newRow("Capitaliser stored 0 is kept") << "Capitaliser" << "0" << "0";
        QTest::newRow("Capitaliser stored empty reads as missing") << "Capitaliser" << "" << "1";
        QTest::newRow("L211 missing: no first-run value") << "L211" << kMissing << "";
    }

    void firstRunValueForMissing()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, read);
        SettingsStore s(ini_);
        store(s, name, value);
        QCOMPARE(readOrFirstRunValue(s, name), read);
    }

    void textSettings_data()
    {
        // Stored text comes back unchanged, including an OptionCalcul of 7. When the value is
        // absent, Dossier becomes the given data folder plus /Dossiers, OptionCalcul becomes "1",
        // and the printers and both addresses read as empty.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("Dossier missing: data folder + /Dossiers")
            << "Dossier" << kMissing << "/home/me/Moratix_Donnees/Dossiers";
        QTest::newRow("Dossier set") << "Dossier" << "/srv/cabinet" << "/srv/cabinet";
        QTest::newRow("OptionCalcul missing is 1") << "OptionCalcul" << kMissing << "1";
        QTest::newRow("OptionCalcul 7 kept as it is") << "OptionCalcul" << "7" << "7";
        QTest::newRow("ImprimantePDF missing") << "ImprimantePDF" << kMissing << "";
        QTest::newRow("ImprimantePDF set") << "ImprimantePDF" << "PDF" << "PDF";
        QTest::newRow("ImprimantePapier set") << "ImprimantePapier" << "HP" << "HP";
        QTest::newRow("AdresseSite missing: the default site") << "AdresseSite" << kMissing << "";
        QTest::newRow("AdresseSite set") << "AdresseSite" << "https://taux.example/" << "https://taux.example/";
        QTest::newRow("AdresseBCE missing: the default service") << "AdresseBCE" << kMissing << "";
        QTest::newRow("AdresseBCE set") << "AdresseBCE" << "https://bce.example/service/" << "https://bce.example/service/";
    }

    void textSettings()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        static const std::map<QString, std::function<QString(const SettingsStore &)>> readers{
            {"Dossier", [](const SettingsStore &s) {
                 return settings::casesFolder(s, QStringLiteral("/home/me/Moratix_Donnees"));
             }},
            {"OptionCalcul", settings::frenchVariant},
            {"ImprimantePDF", settings::pdfPrinter},
            {"ImprimantePapier", settings::paperPrinter},
            {"AdresseSite", settings::siteAddress},
            {"AdresseBCE", settings::ecbAddress},
        };
        SettingsStore s(ini_);
        store(s, name, value);
        QCOMPARE(readers.at(name)(s), expected);
    }

    // Each setting has its own row and its own stored name, so that no two readers meet
    // in one value by mistake.
    void everySettingHasOneRow()
    {
        QSet<QString> names;
        // settingRow() looks up the row for the row's own setting, so a mismatched name means a
        // row that reaches another row's entry. The set catches two rows that share one stored
        // name.
        for (const SettingRow &row : settingRows()) {
            QCOMPARE(settingRow(row.setting).name, row.name);
            QVERIFY2(!names.contains(QLatin1String(row.name)), row.name);
            names.insert(QLatin1String(row.name));
        }
    }

    // What a setter stores, its getter reads back.
    void settersWriteWhatGettersRead()
    {
        SettingsStore s(ini_);
        // Storing false must write "0", because a missing MajTaux reads as on. Only an explicit
        // "0" turns it off.
        settings::setRateUpdateFlag(s, false);
        QVERIFY(!settings::rateUpdateFlag(s));
        QCOMPARE(s.read(QStringLiteral("MajTaux")), QStringLiteral("0"));
        settings::setCurrency(s, 1);
        QCOMPARE(settings::currency(s), 1);
        settings::setL211Shown(s, true);
        QVERIFY(settings::l211Shown(s));
        // Once a folder is stored, the fallback "/ailleurs" passed to the getter must be ignored.
        settings::setCasesFolder(s, QStringLiteral("/srv/cabinet"));
        QCOMPARE(settings::casesFolder(s, QStringLiteral("/ailleurs")), QStringLiteral("/srv/cabinet"));
        // The setter takes an int, but frenchVariant returns text, so 3 reads back as "3".
        settings::setFrenchVariant(s, 3);
        QCOMPARE(settings::frenchVariant(s), QStringLiteral("3"));
    }
};

// Creates a QCoreApplication and no GUI, since none of these tests needs widgets.
QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"

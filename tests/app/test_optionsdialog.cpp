/*
 * Qt Test suite for the options dialog. Each test builds a Fixture that holds a temporary
 * directory, an ini-backed SettingsStore, scripted prompts and the dialog. It seeds stored values,
 * opens the dialog and drives its widgets by object name. It then checks what was stored, which
 * signals fired and how often, and that ScriptedPrompts saw exactly the expected messages.
 * Settings are always written before open(), because the widgets are checked against the seeded
 * values.
 */
#include "window/app/optionsdialog.h"

#include "core/common/settingsstore.h"
#include "support/scriptedprompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace moratix;
using moratix::test::ScriptedPrompts;

namespace {

// Exact text the dialog must show, with a critical icon, when the typed archive folder is refused.
// Both the Valider and Retour paths queue it.
const QString kFolderRefused =
    QStringLiteral("Le dossier spécifié pour les archives n'existe pas ou n'est pas accessible.");

// Index i of a row's before and after lists maps to kStoredNames[i], so every row needs eleven
// entries in this order.
const QStringList kStoredNames = {"Calendrier", "Clavier", "Entete", "Maj", "MajTaux", "Monnaie",
                                  "Anatocisme", "Capitaliser", "L211", "ImprimantePDF", "ImprimantePapier"};

// Declaration order matters: settings' initializer calls dir.filePath, and members are built in
// declaration order. On destruction the dialog goes first and the temporary directory last.
struct Fixture {
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.ini"))};
    ScriptedPrompts prompts;
    std::unique_ptr<OptionsDialog> dialog;

    // mkpath also creates data itself, so the fallback folder exists and is accepted by tests that
    // keep it.
    Fixture() { QDir().mkpath(fallbackFolder()); }
    QString dataFolder() const { return dir.filePath(QStringLiteral("data")); }
    QString fallbackFolder() const { return dir.filePath(QStringLiteral("data/Dossiers")); }
    // Assigning a new dialog destroys any earlier one from the same fixture.
    void open(const QString &casesFolder)
    {
        dialog = std::make_unique<OptionsDialog>(settings, prompts, dataFolder(), casesFolder);
        dialog->show();
    }
    // qFatal aborts the whole run rather than failing one test, so a renamed control stops every
    // later test too.
    template <typename T>
    T *child(const char *name) const
    {
        T *widget = dialog->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QLineEdit *folderText() const { return child<QLineEdit>("TxtNomDossierSauvegarde"); }
    // QAbstractButton::click() emits its signals synchronously, so the dialog's reaction is
    // complete on return.
    void click(const char *button) const { child<QPushButton>(button)->click(); }
};

} // namespace

class TestOptionsDialog : public QObject {
    Q_OBJECT
private slots:
    void closeBoxStoresEverySetting_data();
    void closeBoxStoresEverySetting();
    void clicksReachTheHostAtOnce();
    void labelsSpelledOut_data();
    void labelsSpelledOut();
    void missingFolderKeepsTheDialogOpenOnValider();
    void usableFolderIsStored_data();
    void usableFolderIsStored();
};

// Each row: the stored texts before opening (kStoredNames order, "-" for a missing value),
// what the currency list shows, and the texts after the close box.
void TestOptionsDialog::closeBoxStoresEverySetting_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("currencyShown");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("fresh installation")
        << QStringList{"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"} << "Euro"
        << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "", ""};
    QTest::newRow("everything on")
        << QStringList{"1", "1", "1", "1", "1", "1", "1", "1", "1", "PDF maison", "Bureau 2e étage"}
        << "Franc Pacifique"
        << QStringList{"1", "1", "1", "1", "1", "1", "1", "1", "1", "PDF maison", "Bureau 2e étage"};
    // Flags are on only for "1" (L211 for anything but "0" and empty); an unknown rule text
    // selects no button and is written back as it was.
    QTest::newRow("odd texts")
        << QStringList{"oui", "0", "2", "", "1", "", "7", "0", "x", "", "Laser"} << "Euro"
        << QStringList{"0", "0", "0", "0", "1", "0", "7", "0", "1", "", "Laser"};
}

void TestOptionsDialog::closeBoxStoresEverySetting()
{
    QFETCH(QStringList, before);
    QFETCH(QString, currencyShown);
    QFETCH(QStringList, after);

    Fixture f;
    // A "-" skips the write and leaves the key absent, which is how a fresh installation is
    // modelled.
    for (int i = 0; i < kStoredNames.size(); ++i)
        if (before[i] != QLatin1String("-"))
            f.settings.write(kStoredNames[i], before[i]);
    // Storing the existing fallback folder keeps the close from raising the refusal prompt, which
    // verify() confirms below.
    f.settings.write(QStringLiteral("Dossier"), f.fallbackFolder());
    f.open(f.fallbackFolder());
    QCOMPARE(f.child<QComboBox>("Combo1")->currentText(), currencyShown);
    QSignalSpy applied(f.dialog.get(), &OptionsDialog::applied);
    QSignalSpy closed(f.dialog.get(), &OptionsDialog::closedOnce);

    // The close box goes through the same storing as the buttons: applied and closedOnce each fire
    // exactly once.
    QVERIFY(f.dialog->close());

    QVERIFY(!f.dialog->isVisible());
    for (int i = 0; i < kStoredNames.size(); ++i) {
        QCOMPARE(f.settings.read(kStoredNames[i]), after[i]);
    }
    QCOMPARE(f.settings.read(QStringLiteral("Dossier")), f.fallbackFolder());
    QCOMPARE(applied.count(), 1);
    QCOMPARE(closed.count(), 1);
    // An empty string means every queued prompt was shown and none was unexpected.
    QCOMPARE(f.prompts.verify(), QString());
}

void TestOptionsDialog::labelsSpelledOut_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("expected");
    QTest::newRow("keypad") << "ChkClavier" << "Utiliser le clavier numérique virtuel";
    QTest::newRow("capitalisation from the start") << "OptAnatocisme1" << "À partir de la date de début de calcul";
    QTest::newRow("capitalisation from the judgment")
        << "OptAnatocisme2" << "À partir de la date d'application du jugement";
}

void TestOptionsDialog::labelsSpelledOut()
{
    QFETCH(QString, object);
    QFETCH(QString, expected);
    Fixture f;
    f.settings.write(QStringLiteral("Dossier"), f.fallbackFolder());
    f.open(f.fallbackFolder());
    // QAbstractButton covers both the check box and the radio buttons.
    auto *button = f.dialog->findChild<QAbstractButton *>(object);
    QVERIFY2(button, qPrintable(object));
    QCOMPARE(button->text(), expected);
}

void TestOptionsDialog::clicksReachTheHostAtOnce()
{
    Fixture f;
    // L211 starts on, so the first click unchecks it and l211Shown carries false.
    f.settings.write(QStringLiteral("L211"), QStringLiteral("1"));
    f.open(f.fallbackFolder());
    QSignalSpy l211(f.dialog.get(), &OptionsDialog::l211Shown);
    QSignalSpy rules(f.dialog.get(), &OptionsDialog::capitalisationRulesChanged);
    QSignalSpy applied(f.dialog.get(), &OptionsDialog::applied);

    f.child<QCheckBox>("ChkL211")->click();
    QCOMPARE(l211.count(), 1);
    QCOMPARE(l211.at(0).at(0).toBool(), false);

    f.child<QRadioButton>("OptAnatocisme2")->click();
    f.child<QRadioButton>("OptAnatocisme4")->click();
    QCOMPARE(rules.count(), 2);
    // Each emission has two arguments. OptAnatocisme2 gives {1,0}, then OptAnatocisme4 changes
    // only the second, giving {1,1}.
    QCOMPARE(rules.at(0), (QVariantList{1, 0}));
    QCOMPARE(rules.at(1), (QVariantList{1, 1}));

    // Nothing is stored before the dialog closes.
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(applied.count(), 0);
    QCOMPARE(f.settings.read(QStringLiteral("L211")), QStringLiteral("1"));
}

void TestOptionsDialog::missingFolderKeepsTheDialogOpenOnValider()
{
    Fixture f;
    f.settings.write(QStringLiteral("Dossier"), f.fallbackFolder());
    f.open(f.fallbackFolder());
    QSignalSpy closed(f.dialog.get(), &OptionsDialog::closedOnce);
    // This path is never created, so the folder check must fail.
    const QString missing = f.dir.filePath(QStringLiteral("nulle part"));
    f.folderText()->setText(missing);
    f.child<QCheckBox>("ChkCalendrier")->setChecked(true);

    // The expectation is queued before the click because the message is shown inside the click
    // handler.
    f.prompts.expectMessage(kFolderRefused, PromptIcon::Critical);
    f.click("CmdValider");

    QCOMPARE(f.prompts.verify(), QString());
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(closed.count(), 0);
    // The refused path is left selected in the field so it can be corrected at once.
    QCOMPARE(f.folderText()->selectedText(), missing);
    // A refused folder changes neither the dialog's casesFolder nor the stored Dossier.
    QCOMPARE(f.dialog->casesFolder(), f.fallbackFolder());
    QCOMPARE(f.settings.read(QStringLiteral("Dossier")), f.fallbackFolder());
    // The other settings are stored all the same.
    QCOMPARE(f.settings.read(QStringLiteral("Calendrier")), QStringLiteral("1"));

    // "Retour" tests the folder again and closes after the message.
    f.prompts.expectMessage(kFolderRefused, PromptIcon::Critical);
    // Unlike Valider, Retour shows the same message and still closes.
    f.click("CmdRetour");

    QCOMPARE(f.prompts.verify(), QString());
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(f.settings.read(QStringLiteral("Dossier")), f.fallbackFolder());
}

void TestOptionsDialog::usableFolderIsStored_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Valider") << "CmdValider";
    QTest::newRow("Retour") << "CmdRetour";
}

void TestOptionsDialog::usableFolderIsStored()
{
    QFETCH(QString, button);
    Fixture f;
    f.settings.write(QStringLiteral("Dossier"), f.fallbackFolder());
    f.open(f.fallbackFolder());
    QSignalSpy applied(f.dialog.get(), &OptionsDialog::applied);
    QSignalSpy closed(f.dialog.get(), &OptionsDialog::closedOnce);
    const QString chosen = f.dir.filePath(QStringLiteral("Mes dossiers"));
    QVERIFY(QDir().mkpath(chosen));
    // The field shows the folder with native separators, so on Windows it holds backslashes.
    QCOMPARE(f.folderText()->text(), QDir::toNativeSeparators(f.fallbackFolder()));
    f.folderText()->setText(chosen);

    // child() takes a const char *, and the object names are plain ASCII.
    f.click(button.toLatin1().constData());

    QCOMPARE(f.prompts.verify(), QString());
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.settings.read(QStringLiteral("Dossier")), chosen);
    QCOMPARE(f.dialog->casesFolder(), chosen);
    // Stored once, whichever button closed it.
    QCOMPARE(applied.count(), 1);
    QCOMPARE(closed.count(), 1);
}

// QTEST_MAIN supplies main() with an application object. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestOptionsDialog)
#include "test_optionsdialog.moc"

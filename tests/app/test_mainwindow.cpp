/*
 * Tests of the main window as a user drives it: field checks and rewriting, the Enter chain, date
 * proposals, the working copy, runs that write the result database, the calendar and the keypad,
 * the options dialog, the focus colour and the geometry of the frames. Each test builds a Fixture
 * with its own temporary data folder, settings and fixed clock, shows the window and waits for it
 * to be active. Prompts are scripted ahead and verify is compared with an empty string at the end.
 * A fixture can take BoxedPrompts instead, which also shows each message in a real modal box, so a
 * test sees the focus and activation changes such a box causes.
 */
#include "window/app/identityframe.h"
#include "window/app/casescontroller.h"
#include "window/app/mainwindow.h"

#include "core/calc/calculationrun.h"
#include "window/caseentry/casefields.h"
#include "core/caseentry/dateproposals.h"
#include "window/caseentry/paymentsgrid.h"
#include "core/casefiles/casefilereader.h"
#include "core/casefiles/casefilewriter.h"
#include "core/common/clock.h"
#include "core/common/numberparse.h"
#include "core/common/settingsstore.h"
#include "core/common/textfile.h"
#include "core/statement/resultdatabase.h"
#include "window/rates/rateframe.h"
#include "window/rates/rategrid.h"
#include "window/widgets/datecalendar.h"
#include "window/widgets/keypad.h"
#include "support/editortyping.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace moratix;
using moratix::test::ScriptedPrompts;
using F = CaseField;

namespace {

// The message every refused date gives in the case fields.
const QString kBadDate = QStringLiteral("Le format de la date est incorrect.");

// The scripted prompts, each message also shown in a real modal box that takes the
// activation and the focus away from the window and hands them back as it closes.
class BoxedPrompts final : public Prompts {
public:
    // Takes the script's title as its own; every prompt is forwarded to the script.
    explicit BoxedPrompts(ScriptedPrompts &script) : Prompts(script.title()), script_(script) {}
    void message(const QString &text, PromptIcon icon) override
    {
        {
            // The script answers under the same title, in a scope that closes before the real box
            // opens.
            const PromptsTitled same(script_, title());
            script_.message(text, icon);
        }
        // Parented to whichever window is active, as a real message box would be.
        QMessageBox box(QMessageBox::Warning, title(), text, QMessageBox::Ok, QApplication::activeWindow());
        // Taken before exec, while the box has not yet taken the activation.
        QWidget *window = QApplication::activeWindow();
        // Queued to run once exec's event loop has started: it activates the box, waits until it
        // is active, then accepts it, so exec returns with no user.
        QTimer::singleShot(0, &box, [&box] {
            box.activateWindow();
            (void)QTest::qWaitForWindowActive(&box);
            box.accept();
        });
        // A modal loop: the refused field's focus-out and the window's deactivation happen here,
        // as with a real box.
        box.exec();
        // What the window manager does as the box closes.
        if (window)
            window->activateWindow();
    }
    // Questions are answered by the script alone, with no real box.
    bool question(const QString &text, PromptIcon icon) override
    {
        const PromptsTitled same(script_, title());
        return script_.question(text, icon);
    }
    std::optional<QString> input(const QString &text, const QString &title, const QString &proposal) override
    {
        return script_.input(text, title, proposal);
    }
    std::optional<QString> saveFileName(const QString &title, const QString &proposal, const QString &filter) override
    {
        return script_.saveFileName(title, proposal, filter);
    }
    std::optional<QString> openFileName(const QString &title, const QString &filter) override
    {
        return script_.openFileName(title, filter);
    }
    bool confirmRows(const QString &title, const QString &text, const QStringList &headers,
                     const QList<QStringList> &rows, const QString &accept) override
    {
        return script_.confirmRows(title, text, headers, rows, accept);
    }

private:
    ScriptedPrompts &script_;
};

// A data folder with the shipped tables and a letterhead, settings of its own, a fixed
// today, and the window over them.
struct Fixture {
    QTemporaryDir dir;
    // The settings file sits in the temporary directory, so no test sees another's settings.
    SettingsStore settings{dir.filePath(QStringLiteral("settings.ini"))};
    // Every proposal of today, such as the end date, reads this fixed day.
    FixedClock clock{Date::fromYmd(2026, 12, 13)};
    ScriptedPrompts prompts;
    BoxedPrompts boxes{prompts};
    // A machine where no program opens pages or files, as a server without a desktop.
    QList<QUrl> opened;
    std::unique_ptr<MainWindow> window;

    // values are written into the settings before the window reads them; realBoxes picks
    // BoxedPrompts instead of the script alone.
    explicit Fixture(const QMap<QString, QString> &values = {}, bool realBoxes = false)
    {
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.write(it.key(), it.value());
        const QString data = dir.filePath(QStringLiteral("data"));
        QDir().mkpath(data);
        // An identity file in the data folder, written before the window is built so that it is
        // there to be read.
        writeTextLines(data + QStringLiteral("/identite.txt"),
                       {"Cabinet Test", "", "", "", "", "", "", "", "", "Taux0France.txt", " 0 "});
        // The data folder is the temporary one; the rate tables come from the shipped rates
        // folder, whose path the build supplies.
        window = std::make_unique<MainWindow>(
            MainWindowContext{realBoxes ? static_cast<Prompts &>(boxes) : prompts, settings, clock,
                              DataFolders{data, QStringLiteral(MORATIX_SHIPPED_DATA "/rates")}, QString(),
                              [this](const QUrl &url) {
                                  opened << url;
                                  // Returning false makes every opening fail, which is the case
                                  // the link test checks the messages of.
                                  return false;
                              }});
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    CaseFields *fields() const { return window->caseFields(); }
    QLineEdit *edit(F f) const { return fields()->lineEdit(f); }
    QWidget *widget(F f) const { return fields()->widget(f); }

    // Types into a field as a user does: click in it, type, then Tab away.
    void type(F f, const QString &text)
    {
        QLineEdit *e = edit(f);
        // A mouse reason, as a click gives; processEvents lets the focus-in handling run before
        // the text is selected.
        e->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        // With all selected, the typed text replaces the field's text.
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // A Tab out of the field, which runs its checks as the user's Tab would.
    void leave(F f) { QTest::keyClick(edit(f), Qt::Key_Tab); }
    QString verify() const { return prompts.verify(); }
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void windowAsDesigned();
    void readTextsSpelledOut_data();
    void readTextsSpelledOut();
    void linksSayWhyNothingOpened_data();
    void linksSayWhyNothingOpened();
    void endBeforeStartSaidOnce();
    void badDates_data();
    void badDates();
    void refusedDateKeepsTheFocus_data();
    void refusedDateKeepsTheFocus();
    void enterOnARefusalActsOnce_data();
    void enterOnARefusalActsOnce();
    void rateChangesTakeNumbersOnly_data();
    void rateChangesTakeNumbersOnly();
    void amountsRewritten_data();
    void amountsRewritten();
    void clickIntoAFieldReplacesItsText_data();
    void clickIntoAFieldReplacesItsText();
    void proposalsOnEntry();
    void enterChain();
    void majorationSkippedWithoutRate();
    void anatocismeDrivesTheCapitalisationDate();
    void l211RelabelsTheDates();
    void workingCopyFollowsTheFields();
    void workingCopyFollowsTheTyping();
    void wholeCaseToStatement();
    void majorationDateShownBeforeTheRun_data();
    void majorationDateShownBeforeTheRun();
    void rateNotesShownOnceAfterTheStatement_data();
    void rateNotesShownOnceAfterTheStatement();
    void requiredFieldsStopTheRun();
    void incompletePaymentStopsEveryOutput_data();
    void incompletePaymentStopsEveryOutput();
    void hostileTextsDoNotCrash();
    void calendarFillsTheDateFields();
    void keypadFillsTheAmount();
    void optionsActAtOnce();
    void newCaseLeavesNoFieldInTheFocusColour();
    void focusColourFollowsFocusMovedWhileInactive_data();
    void focusColourFollowsFocusMovedWhileInactive();
    void marketNameShownWhole_data();
    void marketNameShownWhole();
    void rateNoticeShownWhole();
    void l211OptionShownWhole();
    void rateGridRisesUnderWhatShows_data();
    void rateGridRisesUnderWhatShows();
    void amountKeypadCoversNoPayment();
    void contentFillsTheWindow();
    void gridAidsStayInTheWindow();
};

void TestMainWindow::windowAsDesigned()
{
    Fixture f;
    QVERIFY(f.window->windowTitle().startsWith(QStringLiteral("Calcul des Moratix - Version ")));
    // The designed width in pixels.
    QCOMPARE(f.window->centralWidget()->width(), 991);
    // A screen shorter than the window shrinks it to fit.
    const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
    // Checked only on a short screen; a taller one keeps the designed height, which is not
    // compared here.
    if (screenHeight < 749)
        QVERIFY(f.window->centralWidget()->height() <= screenHeight);
    QCOMPARE(f.widget(F::Name)->parentWidget()->objectName(), QStringLiteral("FraDossier"));
    QCOMPARE(f.edit(F::InitialAmount)->toolTip(), QStringLiteral("Obligatoire"));
    QCOMPARE(f.edit(F::MajorationRate)->toolTip(), QStringLiteral("En principe : 5%"));
    // Some object names hold accented letters, hence the UTF-8 conversion below.
    for (const char *name : {"FraIdentité", "FraDossier", "FraVersements", "FraTaux", "FraModificationTaux",
                             "FraMajoration", "GrilleVersements", "GrilleTaux", "CmdAfficher", "CmdImprimer",
                             "CmdCréerPDF", "CmdCréerExcel"})
        QVERIFY2(f.window->findChild<QWidget *>(QString::fromUtf8(name)), name);
    // ChkL211 stays hidden until the setting shows it.
    QVERIFY(!f.widget(F::L211)->isVisible());
    QCOMPARE(f.verify(), QString());
}

// The help texts every user reads, each written out as it must read.
void TestMainWindow::readTextsSpelledOut_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("expected");
    QTest::newRow("payments grid tip")
        << "GrilleVersements" << QByteArray("toolTip")
        << "Entrer un montant négatif pour les versements ou un montant positif pour des suppléments. "
           "Le libellé est facultatif.";
    QTest::newRow("application date tip") << "TxtDateApplication" << QByteArray("toolTip")
                                          << "Facultatif : Conditionne l'application du taux de majoration";
    QTest::newRow("rate changes notice")
        << "TxtModificationTaux" << QByteArray("text")
        << "Si vous avez choisi l'Option : \"Mise à jour automatique des taux\", les taux sont réinitialisés "
           "au démarrage du logiciel, excepté pour les taux personnalisés.\nDans ce cas, les modifications "
           "des taux ne sont fonctionnelles que pour le calcul en cours.";
}

void TestMainWindow::readTextsSpelledOut()
{
    QFETCH(QString, object);
    QFETCH(QByteArray, property);
    QFETCH(QString, expected);
    Fixture f;
    auto *widget = f.window->findChild<QWidget *>(object);
    QVERIFY2(widget, qPrintable(object));
    // Carriage returns are dropped, so a text with CRLF line ends compares equal to the \n of the
    // expected string.
    QCOMPARE(widget->property(property.constData()).toString().remove(QLatin1Char('\r')), expected);
}

void TestMainWindow::linksSayWhyNothingOpened_data()
{
    QTest::addColumn<QString>("menu");      // the menu entry, or empty for the guide link
    QTest::addColumn<QString>("helpFile");  // written to the data folder first, if any
    QTest::addColumn<QString>("opened");    // the address asked for, the data folder as %1
    QTest::addColumn<QString>("message");
    QTest::newRow("Infos +") << "MnuInfosPlus" << "InfosPlus.txt" << "file://%1/InfosPlus.txt"
                             << "Aucun programme de cet ordinateur ne sait ouvrir le fichier %1/InfosPlus.txt. "
                                "Ouvrez-le avec un éditeur de texte pour le lire.";
    QTest::newRow("Taux BCE et BdF") << "ImSavoir2" << "InfosPlus2.txt" << "file://%1/InfosPlus2.txt"
                                     << "Aucun programme de cet ordinateur ne sait ouvrir le fichier "
                                        "%1/InfosPlus2.txt. Ouvrez-le avec un éditeur de texte pour le lire.";
    // No help file written: the window says it is missing and asks for nothing to be opened, so
    // opened stays empty.
    QTest::newRow("help file missing") << "MnuInfosPlus" << "" << ""
                                       << "Le fichier %1/InfosPlus.txt est introuvable.";
    QTest::newRow("guide of the administration")
        << "" << "" << "https://www.service-public.fr/particuliers/vosdroits/F783"
        << "Aucun programme de cet ordinateur ne sait ouvrir la page "
           "https://www.service-public.fr/particuliers/vosdroits/F783. "
           "Copiez cette adresse dans votre navigateur pour la consulter.";
}

void TestMainWindow::linksSayWhyNothingOpened()
{
    QFETCH(QString, menu);
    QFETCH(QString, helpFile);
    QFETCH(QString, opened);
    QFETCH(QString, message);
    Fixture f;
    const QString data = f.dir.filePath(QStringLiteral("data"));
    // Written only for the rows that name a help file.
    if (!helpFile.isEmpty())
        QVERIFY(writeTextLines(data + QLatin1Char('/') + helpFile, {"Aide"}));
    f.prompts.expectMessage(message.arg(data), PromptIcon::Exclamation);
    if (menu.isEmpty()) {
        // The guide link lives in a label's rich text; its first href is pulled out and the
        // label's link signal emitted as a click would.
        auto *guide = f.window->findChild<QLabel *>(QStringLiteral("Label3"));
        const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
        emit guide->linkActivated(href.match(guide->text()).captured(1));
    } else {
        f.window->findChild<QAction *>(menu)->trigger();
    }
    QCOMPARE(f.verify(), QString());
    // The opener got exactly one address, with the data folder put in, or none for the missing
    // file.
    QCOMPARE(f.opened, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened.arg(data))});
}

void TestMainWindow::endBeforeStartSaidOnce()
{
    Fixture f;
    f.type(F::StartDate, "10/05/2010");
    f.leave(F::StartDate);
    f.edit(F::MajorationRate)->setText("5,00");
    // A majoration date set, which the refusal must clear.
    f.edit(F::MajorationDate)->setText("01/06/2010");
    // From the end date straight to the start date: both fields lose the focus in turn,
    // one message only.
    f.prompts.expectMessage(kEndBeforeStart, PromptIcon::Critical);
    f.type(F::EndDate, "09/05/2010");
    // Moving the focus to the start date makes the end date and then the start date lose it in
    // turn.
    f.edit(F::StartDate)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QCOMPARE(f.verify(), QString());
    // The refused end date gets the focus back.
    QCOMPARE(QApplication::focusWidget(), f.edit(F::EndDate));
    QCOMPARE(f.edit(F::MajorationDate)->text(), QString());
    // Equal dates pass.
    f.type(F::EndDate, "10/05/2010");
    f.leave(F::EndDate);
    QCOMPARE(f.verify(), QString());
}

void TestMainWindow::badDates_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("judgment: kept") << int(F::JudgmentDate) << "31/02/2020" << "31/02/2020";
    // Only the start date is emptied when refused; the others keep the typed text for the user to
    // correct.
    QTest::newRow("start: emptied") << int(F::StartDate) << "31/02/2020" << "";
    QTest::newRow("end: kept") << int(F::EndDate) << "1979" << "1979";
    // A valid date gets a two-digit day and month.
    QTest::newRow("a valid date is rewritten") << int(F::JudgmentDate) << "1/2/2020" << "01/02/2020";
}

void TestMainWindow::badDates()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Fixture f;
    // Only the valid row expects no message.
    const bool valid = typed == QLatin1String("1/2/2020");
    if (!valid)
        f.prompts.expectMessage(kBadDate, PromptIcon::Exclamation);
    f.type(F(field), typed);
    f.leave(F(field));
    QApplication::processEvents();
    QCOMPARE(f.verify(), QString());
    QCOMPARE(f.edit(F(field))->text(), shown);
    if (!valid)
        QCOMPARE(QApplication::focusWidget(), f.edit(F(field)));
}

void TestMainWindow::refusedDateKeepsTheFocus_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    QTest::newRow("judgment") << int(F::JudgmentDate) << "31/02/2020" << "31/02/2020";
    QTest::newRow("start: emptied") << int(F::StartDate) << "31/02/2020" << "";
    QTest::newRow("end") << int(F::EndDate) << "02/09/20201" << "02/09/20201";
    QTest::newRow("majoration") << int(F::MajorationDate) << "31/06/2020" << "31/06/2020";
}

// With a real message box, which takes the focus and hands it back as it closes: the refused
// field gets it back with its text selected, and what is typed next goes there, not into
// the field the Tab was going to.
void TestMainWindow::refusedDateKeepsTheFocus()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    // Real message boxes: each takes the focus and the activation, and the test waits for the
    // window to be active again.
    Fixture f({}, true);
    // Every other date is set, so the row under test is the only one refused.
    f.edit(F::StartDate)->setText("01/01/2020");
    f.edit(F::EndDate)->setText("31/12/2020");
    f.edit(F::MajorationRate)->setText("5,00");
    f.edit(F::MajorationDate)->setText("01/03/2020");
    QLineEdit *e = f.edit(F(field));
    f.prompts.expectMessage(kBadDate, PromptIcon::Exclamation);
    f.type(F(field), typed);
    f.leave(F(field));
    // The box was accepted inside leave; here the window becomes active again and the focus
    // settles.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QApplication::processEvents();
    QCOMPARE(f.verify(), QString());
    QCOMPARE(QApplication::focusWidget(), e);
    QCOMPARE(e->text(), left);
    // The whole text is selected, so what is typed next replaces it.
    QCOMPARE(e->selectedText(), left);

    // Typed into whatever has the focus, which must be the refused field.
    QTest::keyClicks(QApplication::focusWidget(), "15/06/2020");
    QCOMPARE(e->text(), QStringLiteral("15/06/2020"));
    // The end date changes only when it is itself the refused field; otherwise it keeps the text
    // set at the start.
    QCOMPARE(f.edit(F::EndDate)->text(), F(field) == F::EndDate ? QStringLiteral("15/06/2020")
                                                                       : QStringLiteral("31/12/2020"));
    QCOMPARE(f.edit(F::MajorationRate)->text(), QStringLiteral("5,00"));
}

void TestMainWindow::enterOnARefusalActsOnce_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    // The Enter key, typed on the focused widget: p a press, r a release.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("refusals");
    // The press refuses the date once; its release does nothing more.
    QTest::newRow("judgment: press and release") << int(F::JudgmentDate) << "31/02/2022" << "pr" << 1;
    // The second release is the one whose press closed the message box.
    QTest::newRow("judgment: release of the key that closed the box") << int(F::JudgmentDate) << "31/02/2022"
                                                                       << "prr" << 1;
    // The end date too, refused for its five-digit year.
    QTest::newRow("end: release of the key that closed the box") << int(F::EndDate) << "02/09/20201" << "prr"
                                                                 << 1;
    // Two full presses, and each refuses the date again: two messages.
    QTest::newRow("judgment: Enter again") << int(F::JudgmentDate) << "31/02/2022" << "prpr" << 2;
}

// A key acts once, on its press: the release of a press that went elsewhere, to the message
// box it closed, reaches the refused field and must do nothing.
void TestMainWindow::enterOnARefusalActsOnce()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, keys);
    QFETCH(int, refusals);
    Fixture f;
    f.edit(F::StartDate)->setText("01/01/2020");
    f.edit(F::EndDate)->setText("31/12/2020");
    // One expected message for each refusal the row counts.
    for (int i = 0; i < refusals; ++i)
        f.prompts.expectMessage(kBadDate, PromptIcon::Exclamation);
    f.type(F(field), typed);
    // Each letter sends its event to the widget that has the focus at that moment, which after a
    // refusal is the refused field.
    for (const QChar k : keys) {
        if (k == QLatin1Char('p'))
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(f.verify(), QString());
    QCOMPARE(QApplication::focusWidget(), f.edit(F(field)));
}

void TestMainWindow::rateChangesTakeNumbersOnly_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a date in Ajouter")
        << "TxtTauxPlus" << "15/06/2022"
        << "« Ajouter » n'accepte qu'un nombre : « 15/06/2022 » n'en est pas un." << "15/06/2022";
    // A decimal gets two decimals; the multiplier below stays as typed.
    QTest::newRow("points") << "TxtTauxPlus" << "1,5" << "" << "1,50";
    QTest::newRow("words in Multiplier par")
        << "TxtTauxMultiplie" << "Acompte" << "« Multiplier par » n'accepte qu'un nombre : « Acompte » n'en est pas un."
        << "Acompte";
    QTest::newRow("a multiplier") << "TxtTauxMultiplie" << "2" << "" << "2";
}

// Refused as the case fields refuse a bad figure: said, and the field keeps the focus with
// its text selected to be typed over.
void TestMainWindow::rateChangesTakeNumbersOnly()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    Fixture f;
    auto *e = f.window->findChild<QLineEdit *>(field);
    QVERIFY(e);
    if (!message.isEmpty())
        f.prompts.expectMessage(message, PromptIcon::Exclamation);
    e->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(e, typed);
    QTest::keyClick(e, Qt::Key_Tab);
    QApplication::processEvents();
    QCOMPARE(f.verify(), QString());
    QCOMPARE(e->text(), shown);
    // The field keeps the focus exactly when a message was given.
    QCOMPARE(QApplication::focusWidget() == e, !message.isEmpty());
}

void TestMainWindow::amountsRewritten_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message"); // "" none; else the field keeps the focus
    // Currency 0 shows two decimals and grouped thousands; the typed point is taken as the decimal
    // separator.
    QTest::newRow("euro, a point typed as a comma") << "0" << "1234.5" << "1 234,50" << "";
    QTest::newRow("euro, grouped, with its sign") << "0" << "12 500 €" << "12 500,00" << "";
    QTest::newRow("euro, its code and the cents") << "0" << "12 500,75 eur" << "12 500,75" << "";
    // Currency 1 shows no decimals: 1234,5 rounds to 1 235.
    QTest::newRow("Pacific franc") << "1" << "1234,5" << "1 235" << "";
    QTest::newRow("Pacific franc, with its name") << "1" << "150 000 F CFP" << "150 000" << "";
    QTest::newRow("not a number stays, said")
        << "0" << "abc" << "abc" << "« Montant initial » n'accepte qu'un nombre : « abc » n'en est pas un.";
    // XPF is not taken as this currency's name, so the text is refused as it stands.
    QTest::newRow("another currency's name stays, said")
        << "0" << "12 500 XPF" << "12 500 XPF"
        << "« Montant initial » n'accepte qu'un nombre : « 12 500 XPF » n'en est pas un.";
}

void TestMainWindow::amountsRewritten()
{
    QFETCH(QString, currency);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    // The currency comes from the Monnaie setting, written before the window reads it.
    Fixture f({{QStringLiteral("Monnaie"), currency}});
    if (!message.isEmpty())
        f.prompts.expectMessage(message, PromptIcon::Exclamation);
    f.edit(F::InitialAmount)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    test::enterIntoEditor(f.edit(F::InitialAmount), typed, false);
    f.leave(F::InitialAmount);
    QApplication::processEvents();
    QCOMPARE(f.verify(), QString());
    QCOMPARE(f.edit(F::InitialAmount)->text(), shown);
    if (!message.isEmpty())
        QCOMPARE(QApplication::focusWidget(), f.edit(F::InitialAmount));
}

void TestMainWindow::clickIntoAFieldReplacesItsText_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("case name") << int(F::Name) << "SARL Martin c/ Dupuis" << "Gamma" << "Gamma";
    QTest::newRow("amount") << int(F::InitialAmount) << "3 000,00" << "4500" << "4 500,00";
    QTest::newRow("majoration rate") << int(F::MajorationRate) << "5,00" << "3" << "3,00";
    QTest::newRow("judgment date") << int(F::JudgmentDate) << "09/02/2020" << "10/03/2021" << "10/03/2021";
    QTest::newRow("start date") << int(F::StartDate) << "09/02/2020" << "09/03/2020" << "09/03/2020";
    QTest::newRow("end date") << int(F::EndDate) << "09/02/2022" << "10/03/2022" << "10/03/2022";
}

// A click as the user makes it: the press enters the field, the event loop runs, the mouse
// moves a pixel with the button down, then the release comes, over the old text.
void TestMainWindow::clickIntoAFieldReplacesItsText()
{
    QFETCH(int, field);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    Fixture f;
    f.edit(F::StartDate)->setText("01/01/2020");
    f.edit(F::EndDate)->setText("31/12/2022");
    QLineEdit *e = f.edit(F(field));
    e->setText(before);
    // The focus is put elsewhere first, so that the press is an entry into the field.
    f.widget(F::PaymentsToInterestFirst)->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();

    // Half the text's width plus a few pixels of margin: a point inside the text.
    const int textMiddle = e->fontMetrics().horizontalAdvance(before) / 2 + 4;
    // Right-aligned fields have their text against the right edge, so the point is measured from
    // there.
    const QPoint onTheText(e->alignment() & Qt::AlignRight ? e->width() - textMiddle : textMiddle, e->height() / 2);
    QTest::mousePress(e, Qt::LeftButton, {}, onTheText);
    QApplication::processEvents();
    // A hand never holds quite still while it clicks.
    QTest::mouseMove(e, onTheText + QPoint(1, 0));
    QTest::mouseRelease(e, Qt::LeftButton, {}, onTheText + QPoint(1, 0));
    QApplication::processEvents();
    // The case name box keeps the focus of its line edit.
    QVERIFY(e->hasFocus());
    // Despite the move with the button down, which would start a drag selection, the whole old
    // text stays selected.
    QCOMPARE(e->selectedText(), before);

    QTest::keyClicks(e, typed);
    f.leave(F(field));
    QApplication::processEvents();
    // The typed text replaced the old one and was rewritten on leaving: 4500 becomes 4 500,00, 3
    // becomes 3,00.
    QCOMPARE(e->text(), after);
    QCOMPARE(f.verify(), QString());
}

void TestMainWindow::proposalsOnEntry()
{
    Fixture f({{QStringLiteral("Anatocisme"), "0"}, {QStringLiteral("Capitaliser"), "1"}});
    f.type(F::ApplicationDate, "31/12/2009");
    f.leave(F::ApplicationDate);
    // The empty start date takes the application date as its proposal.
    QCOMPARE(f.edit(F::StartDate)->text(), QStringLiteral("31/12/2009"));
    f.leave(F::StartDate);
    // The end date proposed is today, the fixture's fixed day.
    QCOMPARE(f.edit(F::EndDate)->text(), QStringLiteral("13/12/2026"));
    f.leave(F::EndDate);
    f.type(F::MajorationRate, "5");
    f.leave(F::MajorationRate);
    QCOMPARE(f.edit(F::MajorationRate)->text(), QStringLiteral("5,00"));
    // Leaving the rate filled the majoration date, counted from the application date.
    QCOMPARE(f.edit(F::MajorationDate)->text(), QStringLiteral("01/03/2010"));
    // Set unticked, then clicked as a user ticks it: the click moves the focus to the
    // capitalisation date.
    static_cast<QCheckBox *>(f.widget(F::Capitalisation))->setChecked(false);
    static_cast<QCheckBox *>(f.widget(F::Capitalisation))->click();
    QCOMPARE(QApplication::focusWidget(), f.edit(F::CapitalisationDate));
    f.edit(F::CapitalisationDate)->clear();
    // The focus goes away and comes back into the emptied field, which proposes a date again on
    // entry.
    f.edit(F::MajorationDate)->setFocus(Qt::MouseFocusReason);
    f.edit(F::CapitalisationDate)->setFocus(Qt::MouseFocusReason);
    QCOMPARE(f.edit(F::CapitalisationDate)->text(), QStringLiteral("31/12/2010"));
    QCOMPARE(f.verify(), QString());
}

void TestMainWindow::enterChain()
{
    Fixture f;
    f.edit(F::StartDate)->setText("01/01/2020");
    f.edit(F::EndDate)->setText("31/12/2020");
    f.edit(F::MajorationRate)->setText("5,00");
    f.edit(F::MajorationDate)->setText("01/03/2020");
    static_cast<QCheckBox *>(f.widget(F::Capitalisation))->setChecked(true);
    f.edit(F::CapitalisationDate)->setEnabled(true);
    f.edit(F::CapitalisationDate)->setText("31/12/2020");
    // Every field is filled, so no check stops the chain.
    f.edit(F::InitialAmount)->setText("1000");

    // From the case name, Enter goes to the amount and its release is not taken for a
    // second Enter.
    f.widget(F::Name)->setFocus();
    QTest::keyPress(f.fields()->caseNameBox()->lineEdit(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.edit(F::InitialAmount));
    // The release reaches the amount field and must not move the focus again.
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.edit(F::InitialAmount));
    // The order Enter follows through the case fields, check boxes included.
    const F order[] = {F::JudgmentDate, F::ApplicationDate, F::StartDate, F::EndDate,
                              F::MajorationRate, F::MajorationDate, F::CapitalisationDate, F::Capitalisation,
                              F::PaymentsToInterestFirst};
    for (const F next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.widget(next));
    }
    // After the last check box, Enter goes to the show button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.fields()->showButton());
    QCOMPARE(f.verify(), QString());
}

void TestMainWindow::majorationSkippedWithoutRate()
{
    Fixture f;
    f.edit(F::MajorationDate)->setText("01/03/2020");
    // Typing nothing still enters the field; it is then cleared and left.
    f.type(F::MajorationRate, "");
    f.edit(F::MajorationRate)->clear();
    f.leave(F::MajorationRate);
    // An empty rate empties the majoration date.
    QCOMPARE(f.edit(F::MajorationDate)->text(), QString());
    f.edit(F::MajorationDate)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    // With no rate the majoration date is skipped: the focus given to it passes on to the
    // capitalisation box.
    QCOMPARE(QApplication::focusWidget(), f.widget(F::Capitalisation));
    QCOMPARE(f.edit(F::MajorationDate)->text(), QString());
}

void TestMainWindow::anatocismeDrivesTheCapitalisationDate()
{
    Fixture f;
    auto *box = static_cast<QCheckBox *>(f.widget(F::Capitalisation));
    // A new case on the French legal rate starts with capitalisation ticked.
    QVERIFY(box->isChecked());
    box->click();
    QVERIFY(!f.edit(F::CapitalisationDate)->isEnabled());
    box->click();
    QVERIFY(f.edit(F::CapitalisationDate)->isEnabled());
    f.edit(F::CapitalisationDate)->setText("31/12/2020");
    box->click();
    QVERIFY(!f.edit(F::CapitalisationDate)->isEnabled());
    // Unticking disables the date and empties it.
    QCOMPARE(f.edit(F::CapitalisationDate)->text(), QString());
}

void TestMainWindow::l211RelabelsTheDates()
{
    // The L211 box shows only with this setting.
    Fixture f({{QStringLiteral("L211"), "1"}});
    auto *box = static_cast<QCheckBox *>(f.widget(F::L211));
    QVERIFY(box->isVisible());
    box->click();
    // Ticked, the box hides the majoration rate and its date.
    QVERIFY(!f.edit(F::MajorationRate)->isVisible());
    QVERIFY(!f.edit(F::MajorationDate)->isVisible());
    auto label = [&f](const char *name) {
        return f.window->findChild<QLabel *>(QString::fromUtf8(name))->text();
    };
    QCOMPARE(label("LblDateJugement"), QStringLiteral("Date de la décision de justice :"));
    QCOMPARE(label("LblDateApplication"), QStringLiteral("Date de la notification :"));
    // Enter from the end date cannot reach the hidden rate: the focus stays.
    f.edit(F::StartDate)->setText("01/01/2020");
    f.edit(F::EndDate)->setFocus();
    QTest::keyClick(f.edit(F::EndDate), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.edit(F::EndDate));
    // Unticked again, the rate comes back, and with it the label it had.
    box->click();
    QVERIFY(f.edit(F::MajorationRate)->isVisible());
    QCOMPARE(label("LblDateJugement"), QStringLiteral("Date du jugement :"));
}

void TestMainWindow::workingCopyFollowsTheFields()
{
    Fixture f;
    f.fields()->caseNameBox()->setEditText("Dupont");
    f.type(F::InitialAmount, "2000");
    f.leave(F::InitialAmount);
    // The working copy lives in the cases folder under its fixed name.
    const QString copy = f.window->casesFolder() + QLatin1Char('/') + kWorkingCopyName;
    std::optional<CaseReadResult> read = readCaseFile(copy, false);
    QVERIFY(read);
    QCOMPARE(read->data.name, QStringLiteral("Dupont"));
    // Written after the field is left, so with the amount already rewritten.
    QCOMPARE(read->data.initialAmount, QStringLiteral("2 000,00"));
    f.type(F::JudgmentDate, "15/03/2021");
    f.leave(F::JudgmentDate);
    read = readCaseFile(copy, false);
    QCOMPARE(read->data.judgmentDate, QStringLiteral("15/03/2021"));
}

// The example of the README: typed with the keyboard, the individuals' table, "Afficher".
// A crash before the field or the cell is left must not lose what is typed there: once the
// typing pauses, the working copy holds it, the focus still where it was.
void TestMainWindow::workingCopyFollowsTheTyping()
{
    Fixture f;
    f.edit(F::StartDate)->setText(QStringLiteral("01/01/2020"));
    f.edit(F::EndDate)->setText(QStringLiteral("31/12/2022"));
    f.fields()->caseNameBox()->setEditText(QStringLiteral("Dupont"));
    const QString copy = f.window->casesFolder() + QLatin1Char('/') + kWorkingCopyName;
    // An unreadable copy reads as an empty case, so the QTRY loops keep polling instead of failing
    // at once.
    const auto copied = [&copy] { return readCaseFile(copy, false).value_or(CaseReadResult{}).data; };
    const auto firstLine = [&copied] {
        const CaseData c = copied();
        return c.payments.empty() ? PaymentLine{} : c.payments.front();
    };

    f.type(F::InitialAmount, QStringLiteral("2500"));
    // QTRY_COMPARE polls while the event loop runs; the copy holds the raw text, as the field was
    // not left.
    QTRY_COMPARE(copied().initialAmount, QStringLiteral("2500"));
    QCOMPARE(copied().name, QStringLiteral("Dupont"));
    QVERIFY(f.edit(F::InitialAmount)->hasFocus());

    PaymentsGrid *grid = f.fields()->paymentsGrid();
    // The one line edit the payments grid edits every cell with.
    auto *editor = grid->findChild<QLineEdit *>(QStringLiteral("Text2"));
    const auto typeInCell = [&](int col, const QString &text) {
        // A click at the cell's centre opens the editor over it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, col)).center());
        QVERIFY(editor->isVisible());
        QTest::keyClicks(editor, text);
    };
    // A line without an amount is not kept: the date first, then the amount left in its cell.
    typeInCell(0, QStringLiteral("15/03/2021"));
    typeInCell(1, QStringLiteral("-300"));
    // The first line shows in the copy once it has an amount, with the date typed before it.
    QTRY_COMPARE(firstLine().amount, Decimal(-300));
    QCOMPARE(firstLine().date, Date::fromYmd(2021, 3, 15));
    typeInCell(2, QStringLiteral("Acompte"));
    QTRY_COMPARE(firstLine().label, QStringLiteral("Acompte"));
    QVERIFY(grid->isEditing());
    // The grid itself still waits for the cell to be left.
    QCOMPARE(grid->payments().at(0).label, QString());
    QCOMPARE(f.verify(), QString());
}

void TestMainWindow::wholeCaseToStatement()
{
    Fixture f;
    f.window->findChild<QRadioButton *>(QStringLiteral("OptPart"))->click();
    f.fields()->caseNameBox()->setEditText("Exemple");
    f.type(F::InitialAmount, "2000");
    // Enter from the amount walks the chain; the next two Enters pass the judgment and application
    // dates, both left empty.
    QTest::keyClick(f.edit(F::InitialAmount), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // judgment
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // application
    QTest::keyClicks(QApplication::focusWidget(), "01/09/2020");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "30/09/2020");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Once the end date is entered, Enter reaches the majoration rate.
    QCOMPARE(QApplication::focusWidget(), f.edit(F::MajorationRate));
    f.fields()->showButton()->click();
    QApplication::processEvents();
    QCOMPARE(f.verify(), QString());
    // The run writes its results to Base.db in the data folder, read back here.
    const std::optional<ResultTables> stored =
        readResultDatabase(f.dir.filePath(QStringLiteral("data/Base.db")));
    QVERIFY(stored);
    QCOMPARE(stored->global.nomDossier, QStringLiteral("Exemple"));
    QCOMPARE(stored->global.montant.toDouble(), 2000.0);
    QCOMPARE(stored->global.cumulInterets.toDouble(), 5.11);
    // The balance is the amount plus the interest: 2000 + 5,11 = 2005,11.
    QCOMPARE(stored->global.solde.toDouble(), 2005.11);
    QCOMPARE(stored->detail.size(), std::size_t(2));
    // Windows the run opened are closed, so they do not outlive the test.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != f.window.get() && w->isVisible())
            w->close();
}

// A majoration rate and a decision date but no majoration date: "Afficher" shows the date
// the case file reader would give the saved case, and computes with it.
void TestMainWindow::majorationDateShownBeforeTheRun_data()
{
    QTest::addColumn<QString>("judgment");
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("shown");           // the majoration field after the run
    QTest::addColumn<QString>("majorationLine");  // the statement's majoration line, "" for none

    // Two months and a day after the judgment date: the 15th of one month gives the 16th two
    // months on.
    QTest::newRow("judgment date: two months and a day later")
        << "15/01/2020" << "" << "5,00" << "16/03/2020" << "16/03/2020 Majoration +5,00%";
    // With an application date, the majoration counts from it instead of from the judgment.
    QTest::newRow("application date first")
        << "15/01/2020" << "20/02/2020" << "5,00" << "21/04/2020" << "21/04/2020 Majoration +5,00%";
    QTest::newRow("no decision date: no majoration") << "" << "" << "5,00" << "" << "";
    QTest::newRow("no rate: no majoration") << "15/01/2020" << "" << "" << "" << "";
}

void TestMainWindow::majorationDateShownBeforeTheRun()
{
    QFETCH(QString, judgment);
    QFETCH(QString, application);
    QFETCH(QString, rate);
    QFETCH(QString, shown);
    QFETCH(QString, majorationLine);

    Fixture f;
    f.edit(F::InitialAmount)->setText("10 000,00");
    f.edit(F::JudgmentDate)->setText(judgment);
    f.edit(F::ApplicationDate)->setText(application);
    f.edit(F::StartDate)->setText("01/01/2020");
    f.edit(F::EndDate)->setText("31/12/2020");
    f.edit(F::MajorationRate)->setText(rate);
    // Cleared, so that the run must fill it.
    f.edit(F::MajorationDate)->clear();
    f.fields()->showButton()->click();
    QApplication::processEvents();
    QCOMPARE(f.verify(), QString());

    QCOMPARE(f.edit(F::MajorationDate)->text(), shown);
    const std::optional<ResultTables> stored = readResultDatabase(f.dir.filePath(QStringLiteral("data/Base.db")));
    QVERIFY(stored);
    QStringList majorations;
    for (const auto &row : stored->detail)
        if (row.libelle.startsWith(QLatin1String("Majoration")))
            majorations << formatDate(row.dateDebut) + QLatin1Char(' ') + row.libelle;
    QCOMPARE(majorations, majorationLine.isEmpty() ? QStringList() : QStringList{majorationLine});
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != f.window.get() && w->isVisible())
            w->close();
}

// The shipped individuals' table ends on 01/01/2026: a statement running into the second
// half of 2026 says so after the statement, once for the case and table; one within the
// table says nothing.
void TestMainWindow::rateNotesShownOnceAfterTheStatement_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message"); // "" for none

    QTest::newRow("into the second half of 2026")
        << "01/03/2026" << "31/12/2026"
        << "Le taux du 2e semestre 2026 ne figure pas dans la table : le dernier taux connu (6,67 %) est appliqué "
           "à partir du 01/07/2026.";
    // One message, with a line for each note, separated by a newline.
    QTest::newRow("before the table and past it: one message, a line each")
        << "01/06/1975" << "31/12/2026"
        << "Aucun taux avant le 15/07/1975 dans la table : le taux de 9,50 % est appliqué du 01/06/1975 au "
           "14/07/1975.\nLe taux du 2e semestre 2026 ne figure pas dans la table : le dernier taux connu (6,67 %) "
           "est appliqué à partir du 01/07/2026.";
    // Both dates within the table: no box, and empty notes.
    QTest::newRow("within the table: no message") << "01/03/2025" << "30/06/2026" << "";
}

void TestMainWindow::rateNotesShownOnceAfterTheStatement()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);

    Fixture f;
    f.window->findChild<QRadioButton *>(QStringLiteral("OptPart"))->click();
    f.edit(F::InitialAmount)->setText("10 000,00");
    f.edit(F::StartDate)->setText(start);
    f.edit(F::EndDate)->setText(end);
    if (!message.isEmpty())
        f.prompts.expectMessage(message, PromptIcon::Information);
    f.fields()->showButton()->click();
    QApplication::processEvents();
    QCOMPARE(f.verify(), QString());
    // The statement carries the notes itself.
    const std::optional<ResultTables> stored = readResultDatabase(f.dir.filePath(QStringLiteral("data/Base.db")));
    QVERIFY(stored);
    // The stored notes are the very text of the message, empty when none was given.
    QCOMPARE(stored->global.notesTaux, message);
    QCOMPARE(stored->global.tableTaux, QStringLiteral("Taux de l'intérêt légal (particuliers)"));
    const auto closeOthers = [&f] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != f.window.get() && w->isVisible())
                w->close();
    };
    closeOthers();

    // The same case and table again: the statement says it, the box does not.
    f.fields()->showButton()->click();
    QApplication::processEvents();
    QCOMPARE(f.verify(), QString());
    closeOthers();
    // Other dates, the same words: said again, as the statement now covers other days.
    if (!message.isEmpty()) {
        // Both rows with a message end on the last day of the year; this makes sure the end date
        // set next differs from it.
        QCOMPARE(end, QStringLiteral("31/12/2026"));
        f.edit(F::EndDate)->setText("30/12/2026");
        f.prompts.expectMessage(message, PromptIcon::Information);
        f.fields()->showButton()->click();
        QApplication::processEvents();
        QCOMPARE(f.verify(), QString());
        closeOthers();
    }
}

void TestMainWindow::requiredFieldsStopTheRun()
{
    Fixture f;
    f.prompts.expectMessage(QStringLiteral("Le montant est obligatoire."), PromptIcon::Exclamation);
    f.fields()->showButton()->click();
    QApplication::processEvents();
    QCOMPARE(f.verify(), QString());
    // The focus goes to the missing field.
    QCOMPARE(QApplication::focusWidget(), f.edit(F::InitialAmount));
}

void TestMainWindow::incompletePaymentStopsEveryOutput_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("dated"); // the line has its date, else its amount
    // Each output button, once with a date but no amount and once with an amount but no valid
    // date.
    for (const char *button : {"CmdAfficher", "CmdImprimer", "CmdCréerPDF", "CmdCréerExcel"}) {
        QTest::addRow("%s, an amount and no date", button) << button << false;
        QTest::addRow("%s, a date and no amount", button) << button << true;
    }
}

// Line 3 of the grid gets an amount after a date the grid refuses, or a date and no amount:
// no output may leave the payment out without a word, nor print a supplement of 0,00.
void TestMainWindow::incompletePaymentStopsEveryOutput()
{
    QFETCH(QString, button);
    QFETCH(bool, dated);
    Fixture f;
    f.edit(F::InitialAmount)->setText("3 000,00");
    f.edit(F::StartDate)->setText("01/01/2021");
    f.edit(F::EndDate)->setText("31/12/2021");
    PaymentsGrid *grid = f.fields()->paymentsGrid();
    auto *cellEditor = grid->findChild<QLineEdit *>(QStringLiteral("Text2"));
    auto click = [grid](int row, int col) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, col)).center());
    };
    // Row index 2 is the third line of the grid, the "ligne 3" of the messages.
    click(2, 0);
    if (dated) {
        QTest::keyClicks(cellEditor, "15/06/2021");
        // Enter twice: past the date, then past the empty amount.
        QTest::keyClick(cellEditor, Qt::Key_Return);
        QTest::keyClick(cellEditor, Qt::Key_Return);
    } else {
        QTest::keyClicks(cellEditor, "31/02/2021");
        // The grid gives the bad-date message with an information icon, unlike the case fields.
        f.prompts.expectMessage(kBadDate, PromptIcon::Information);
        QTest::keyClick(cellEditor, Qt::Key_Return);
        // The refused date never reaches the cell; the editor keeps it, selected.
        QCOMPARE(grid->item(2, 0) ? grid->item(2, 0)->text() : QString(), QString());
        QCOMPARE(cellEditor->selectedText(), QStringLiteral("31/02/2021"));
        cellEditor->clear();
        // Cleared, then Enter leaves the date cell empty and moves on to the amount.
        QTest::keyClick(cellEditor, Qt::Key_Return);
        QTest::keyClicks(cellEditor, "-500");
        QTest::keyClick(cellEditor, Qt::Key_Return);
    }
    QTest::keyClicks(cellEditor, "Acompte");
    QTest::keyClick(cellEditor, Qt::Key_Return);

    f.prompts.expectMessage(dated ? QStringLiteral("La ligne 3 des versements a une date mais pas de montant.")
                                  : QStringLiteral("La ligne 3 des versements a un montant mais pas de date valable."),
                            PromptIcon::Exclamation);
    // The output must stop on the incomplete line with the message scripted above.
    f.window->findChild<QPushButton *>(button)->click();
    QApplication::processEvents();
    QCOMPARE(f.verify(), QString());
}

void TestMainWindow::hostileTextsDoNotCrash()
{
    Fixture f;
    // A very long run of digits, control characters with an escape sequence, a sign, and
    // characters outside the basic plane.
    const QString hostile[] = {QString(10000, QLatin1Char('9')), QStringLiteral("\t\x01\x1b[2J"),
                               QStringLiteral("§"), QString::fromUtf8("💶💶")};
    // The identity frame's name field, somewhere outside the case fields to send the focus to.
    QWidget *elsewhere = f.window->identityFrame()->findChild<QLineEdit *>(QStringLiteral("TxtNom"));
    for (const QString &text : hostile) {
        for (const F field : {F::InitialAmount, F::MajorationRate, F::JudgmentDate}) {
            // The 10000 digits read as a number yet are refused all the same, being 100 characters
            // or more.
            const bool number = isNumericText(text) && text.size() < 100;
            if (field == F::JudgmentDate)
                f.prompts.expectMessage(kBadDate, PromptIcon::Exclamation);
            else if (!number)
                f.prompts.expectMessageStartingWith(field == F::InitialAmount ? QStringLiteral("« Montant initial » ")
                                                                              : QStringLiteral("« Taux de majoration » "),
                                                    PromptIcon::Exclamation);
            f.edit(field)->setFocus(Qt::MouseFocusReason);
            // Set directly rather than typed; moving the focus away then runs the field's check.
            f.edit(field)->setText(text);
            elsewhere->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            // A refused text keeps the focus in its field, with nothing lost.
            if (!number || field == F::JudgmentDate)
                QCOMPARE(QApplication::focusWidget(), f.edit(field));
            // Emptied, so the next round starts from an empty field.
            f.edit(field)->clear();
            elsewhere->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
        }
    }
    QCOMPARE(f.verify(), QString());
}

void TestMainWindow::calendarFillsTheDateFields()
{
    // The Calendrier setting turns the calendar on.
    Fixture f({{QStringLiteral("Calendrier"), "1"}});
    auto *calendar = f.window->findChild<DateCalendar *>(QStringLiteral("Calendrier"));
    QVERIFY(calendar);
    f.edit(F::JudgmentDate)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QVERIFY(calendar->isVisible());
    // Beside the field it fills, clear of it and of the payments a click may be aimed at.
    QWidget *central = f.window->centralWidget();
    // A widget's rectangle in the central widget's coordinates, where the calendar is placed.
    const auto inCentral = [central](QWidget *w) { return QRect(w->mapTo(central, QPoint(0, 0)), w->size()); };
    const QRect field = inCentral(f.edit(F::JudgmentDate));
    // The calendar's right edge lies within 10 pixels of the field's left edge: it stands just
    // left of the field.
    QVERIFY(qAbs(calendar->geometry().right() - field.left()) < 10);
    // Clear of the payments frame, whose cells a click may be aimed at.
    QVERIFY(!calendar->geometry().intersects(inCentral(f.window->findChild<QWidget *>(QStringLiteral("FraVersements")))));
    QVERIFY(central->rect().contains(calendar->geometry()));
    // The signal is emitted as a click on a day would emit it.
    emit calendar->dateChosen(Date::fromYmd(2021, 3, 15));
    QApplication::processEvents();
    QCOMPARE(f.edit(F::JudgmentDate)->text(), QStringLiteral("15/03/2021"));
    // The focus moves on to the next date field.
    QCOMPARE(QApplication::focusWidget(), f.edit(F::ApplicationDate));
    // Without the setting the calendar never shows.
    Fixture plain;
    plain.edit(F::JudgmentDate)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QVERIFY(!plain.window->findChild<DateCalendar *>(QStringLiteral("Calendrier"))->isVisible());
}

void TestMainWindow::keypadFillsTheAmount()
{
    Fixture f({{QStringLiteral("Clavier"), "1"}});
    auto *keypad = f.window->findChild<Keypad *>(QStringLiteral("FraClavier"));
    QVERIFY(keypad);
    f.edit(F::InitialAmount)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QVERIFY(keypad->isVisible());
    // 1, 2, the comma, 5, then Valider: the display reads 12,5 as it is validated.
    for (const char *button : {"Cmd1", "Cmd2", "CmdVirgule", "Cmd5", "CmdValider"})
        QTest::mouseClick(keypad->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    QApplication::processEvents();
    // The field rewrites it with two decimals and passes the focus on.
    QCOMPARE(f.edit(F::InitialAmount)->text(), QStringLiteral("12,50"));
    QCOMPARE(QApplication::focusWidget(), f.edit(F::JudgmentDate));
}

void TestMainWindow::optionsActAtOnce()
{
    Fixture f;
    QAction *menu = f.window->findChild<QAction *>(QStringLiteral("MnuOptions"));
    QVERIFY(menu && menu->isEnabled());
    menu->trigger();
    auto *options = f.window->findChild<QDialog *>(QStringLiteral("F3"));
    QVERIFY(options && options->isVisible());
    QVERIFY(f.widget(F::L211)->isHidden());
    // The L211 box acts at once, while the dialog is still open.
    options->findChild<QCheckBox *>(QStringLiteral("ChkL211"))->click();
    QVERIFY(!f.widget(F::L211)->isHidden());
    // Closing applies and stores; the window follows the stored values.
    options->findChild<QCheckBox *>(QStringLiteral("ChkCalendrier"))->setChecked(true);
    // The calendar choice applies as the dialog closes, and is then found in the fields' settings.
    options->close();
    QCOMPARE(f.settings.read(QStringLiteral("L211")), QStringLiteral("1"));
    QVERIFY(f.fields()->settings().calendarEnabled);
    QCOMPARE(f.verify(), QString());
    // The closed dialog goes while the window stays, and the menu opens a fresh one.
    const QPointer<QDialog> closed = options;
    // The dialog is deleted some time after it closes, hence the polling.
    QTRY_VERIFY(closed.isNull());
    menu->trigger();
    options = f.window->findChild<QDialog *>(QStringLiteral("F3"));
    QVERIFY(options && options->isVisible());
}

QTEST_MAIN(TestMainWindow)
// The focus colour marks the field being typed in, and only it.
void TestMainWindow::newCaseLeavesNoFieldInTheFocusColour()
{
    // Real boxes, so the save message takes the focus away and hands it back.
    Fixture f({}, true);
    // The plain base colour, read from a field that has not had the focus.
    const QColor normal = f.edit(F::JudgmentDate)->palette().color(QPalette::Base);
    f.fields()->caseNameBox()->setEditText(QStringLiteral("Durand"));
    f.type(F::InitialAmount, "1000");
    f.prompts.expectMessage(kCaseSaved, PromptIcon::Information);
    QTest::mouseClick(f.window->findChild<QPushButton *>(QStringLiteral("CmdEnregistrer")), Qt::LeftButton);
    QCOMPARE(f.verify(), QString());
    f.type(F::InitialAmount, "2000");
    QCOMPARE(f.edit(F::InitialAmount)->palette().color(QPalette::Base), CaseFields::kFocusColor);
    f.prompts.expectQuestion(kSaveCaseQuestion, false, PromptIcon::Question);
    // Answering no to the question discards the changes and resets the fields.
    QTest::mouseClick(f.fields()->newCaseButton(), Qt::LeftButton);
    QApplication::processEvents();
    QCOMPARE(f.verify(), QString());
    for (const F field : {F::InitialAmount, F::JudgmentDate, F::StartDate, F::EndDate})
        QCOMPARE(f.edit(field)->palette().color(QPalette::Base), normal);
}

void TestMainWindow::focusColourFollowsFocusMovedWhileInactive_data()
{
    QTest::addColumn<int>("movedTo"); // a field, or -1 for the case name box
    QTest::newRow("to the case name, as a new case does") << -1;
    QTest::newRow("to another field") << int(F::EndDate);
}

// The focus moved while the window is not active, as a click or a case does between a
// message box closing and the window being active again: no focus events come, yet once the
// window is back exactly the field that has the focus shows the colour.
void TestMainWindow::focusColourFollowsFocusMovedWhileInactive()
{
    QFETCH(int, movedTo);
    Fixture f;
    const QColor normal = f.edit(F::JudgmentDate)->palette().color(QPalette::Base);
    f.type(F::InitialAmount, "1000");
    QCOMPARE(f.edit(F::InitialAmount)->palette().color(QPalette::Base), CaseFields::kFocusColor);

    // A widget of the test's own takes the activation, so the main window is inactive while its
    // focus moves.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QWidget *target = movedTo < 0 ? static_cast<QWidget *>(f.fields()->caseNameBox()) : f.edit(F(movedTo));
    // Moved while the window is inactive: no focus-in event reaches the target.
    target->setFocus(Qt::MouseFocusReason);
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QApplication::processEvents();

    QVERIFY(target->hasFocus());
    // Every case field by index, from the amount up to Count.
    for (int field = fieldIndex(F::InitialAmount); field < fieldIndex(F::Count); ++field) {
        QLineEdit *e = f.edit(F(field));
        if (!e) // the boxes and the button
            continue;
        // The focus colour on the target only; every other line edit has the plain colour.
        QCOMPARE(e->palette().color(QPalette::Base), e == target ? CaseFields::kFocusColor : normal);
    }
    QCOMPARE(f.verify(), QString());
}

void TestMainWindow::marketNameShownWhole_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("name");
    QTest::newRow("ECB") << "OptBCE" << "BCE";
    QTest::newRow("Banque de France") << "OptBdF" << "Banque de France";
}

void TestMainWindow::marketNameShownWhole()
{
    QFETCH(QString, variant);
    QFETCH(QString, name);
    Fixture f;
    f.window->findChild<QRadioButton *>(variant)->click();
    auto *market = f.window->rateFrame()->findChild<QLabel *>(QStringLiteral("Label12"));
    QVERIFY(market->isVisible());
    QCOMPARE(market->text(), name);
    // At least as wide as its hint, so the name is not cut.
    QVERIFY2(market->width() >= market->sizeHint().width(),
             qPrintable(QStringLiteral("%1 < %2").arg(market->width()).arg(market->sizeHint().width())));
    QVERIFY(f.window->rateFrame()->rect().contains(market->geometry()));
    // Nothing else of the frame stands on it.
    for (QWidget *other : f.window->rateFrame()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (other != market && other->isVisible())
            QVERIFY2(!other->geometry().intersects(market->geometry()), qPrintable(other->objectName()));
}

void TestMainWindow::rateNoticeShownWhole()
{
    Fixture f;
    auto *notice = f.window->findChild<QLabel *>(QStringLiteral("TxtModificationTaux"));
    QVERIFY(notice->isVisible());
    // The height the wrapped text needs at the label's width fits within the label.
    QVERIFY2(notice->heightForWidth(notice->width()) <= notice->height(),
             qPrintable(QStringLiteral("%1 > %2").arg(notice->heightForWidth(notice->width())).arg(notice->height())));
    QWidget *frame = notice->parentWidget();
    QVERIFY(frame->rect().contains(notice->geometry()));
    QVERIFY(f.window->centralWidget()->rect().contains(frame->geometry()));
}

// The option's text and its help link, whole, beside the payments and above the buttons.
void TestMainWindow::l211OptionShownWhole()
{
    Fixture f({{QStringLiteral("L211"), QStringLiteral("1")}});
    QWidget *box = f.widget(F::L211);
    auto *help = f.fields()->findChild<QLabel *>(QStringLiteral("LblAideL211"));
    QVERIFY(box->isVisible() && help->isVisible());
    QVERIFY2(box->width() >= box->sizeHint().width() && box->height() >= box->sizeHint().height(),
             qPrintable(QStringLiteral("%1x%2").arg(box->width()).arg(box->height())));
    QVERIFY(help->width() >= help->sizeHint().width());
    QVERIFY(!box->geometry().intersects(help->geometry()));
    // Neither the box nor its help link covers the payments, the two buttons or ChkAffectation.
    for (const char *name : {"FraVersements", "CmdAfficher", "CmdImprimer", "ChkAffectation"}) {
        const QRect other = f.fields()->findChild<QWidget *>(QString::fromUtf8(name))->geometry();
        QVERIFY2(!box->geometry().intersects(other) && !help->geometry().intersects(other), name);
    }
}

void TestMainWindow::rateGridRisesUnderWhatShows_data()
{
    QTest::addColumn<int>("country"); // the table's index in the list
    QTest::addColumn<QString>("variant");
    QTest::newRow("France, professionals") << 0 << "OptPro";
    QTest::newRow("France, ECB") << 0 << "OptBCE";
    QTest::newRow("Belgium") << 1 << "";
}

// The rate grid stands right under the last thing of its frame that shows: no empty band
// where a table has no variants or no warning.
void TestMainWindow::rateGridRisesUnderWhatShows()
{
    QFETCH(int, country);
    QFETCH(QString, variant);
    Fixture f;
    auto *box = f.window->findChild<QComboBox *>(QStringLiteral("CmbPays"));
    // The list entries carry the table index as their data, so the position is looked up by it.
    const int position = box->findData(country);
    QVERIFY(position >= 0);
    box->setCurrentIndex(position);
    // setCurrentIndex does not emit activated, which is the signal a user's choice sends.
    emit box->activated(position);
    if (!variant.isEmpty())
        f.window->findChild<QRadioButton *>(variant)->click();
    RateFrame *frame = f.window->rateFrame();
    QWidget *grid = frame->grid();
    int above = 0;
    // The lowest bottom edge among the shown widgets above the grid.
    for (QWidget *w : frame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w != grid && !w->isHidden() && w->y() < grid->y())
            above = std::max(above, w->geometry().bottom() + 1);
    // The grid starts at or below that edge, at most 8 pixels lower.
    QVERIFY2(grid->y() >= above && grid->y() - above <= 8,
             qPrintable(QStringLiteral("grid at %1, last above ends at %2").arg(grid->y()).arg(above)));
    QVERIFY(frame->rect().contains(grid->geometry()));
    QCOMPARE(f.verify(), QString());
}

// Typing the amount, the keypad stands clear of the payments, opaque over whatever is under.
void TestMainWindow::amountKeypadCoversNoPayment()
{
    Fixture f({{QStringLiteral("Clavier"), QStringLiteral("1")}});
    f.edit(F::InitialAmount)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    auto *keypad = f.window->findChild<Keypad *>();
    QVERIFY(keypad && keypad->isVisible());
    // A background of its own, so nothing under it shows between the keys.
    QVERIFY(keypad->autoFillBackground());
    QWidget *central = f.window->centralWidget();
    QWidget *payments = f.window->findChild<QWidget *>(QStringLiteral("FraVersements"));
    const QRect paymentsArea(payments->mapTo(central, QPoint(0, 0)), payments->size());
    QVERIFY2(!keypad->geometry().intersects(paymentsArea), qPrintable(QStringLiteral("%1,%2").arg(keypad->x()).arg(keypad->y())));
    QVERIFY(central->rect().contains(keypad->geometry()));
    const QRect amountArea(f.edit(F::InitialAmount)->mapTo(central, QPoint(0, 0)), f.edit(F::InitialAmount)->size());
    // Nor does it cover the amount field it serves.
    QVERIFY(!keypad->geometry().intersects(amountArea));
}

// The window is as large as its frames: no band is kept empty right of them or below them
// for the calendar and the keypad, which float over the controls.
void TestMainWindow::contentFillsTheWindow()
{
    Fixture f;
    QWidget *central = f.window->centralWidget();
    QRect content;
    for (const char *name : {"FraTaux", "FraIdentité", "FraDossier", "FraModificationTaux"}) {
        auto *frame = f.window->findChild<QWidget *>(QString::fromUtf8(name));
        QVERIFY2(frame && frame->parentWidget() == central, name);
        // The union of the four top-level frames.
        content |= frame->geometry();
    }
    // The margins of the design, 4 pixels, give or take the rounding of a window shrunk to
    // a short screen.
    QVERIFY2(qAbs(central->width() - (content.right() + 1) - 4) <= 1, qPrintable(QString::number(content.right())));
    // Right and bottom margins of 4 pixels, within one pixel across and two down.
    QVERIFY2(qAbs(central->height() - (content.bottom() + 1) - 4) <= 2, qPrintable(QString::number(content.bottom())));
    QVERIFY(content.left() <= 4);
    // The rate table reaches down as far as the column on its right.
    const QRect rates = f.window->findChild<QWidget *>(QStringLiteral("FraTaux"))->geometry();
    const QRect rateChanges = f.window->findChild<QWidget *>(QStringLiteral("FraModificationTaux"))->geometry();
    // The bottoms of the rate table and of the rate changes frame lie within two pixels of each
    // other.
    QVERIFY2(qAbs(rates.bottom() - rateChanges.bottom()) <= 2,
             qPrintable(QStringLiteral("%1 %2").arg(rates.bottom()).arg(rateChanges.bottom())));
}

// The calendar and the keypad a grid cell asks for stand whole inside the window, beside the
// cell, which they leave uncovered.
void TestMainWindow::gridAidsStayInTheWindow()
{
    Fixture f({{QStringLiteral("Calendrier"), QStringLiteral("1")}, {QStringLiteral("Clavier"), QStringLiteral("1")}});
    QWidget *central = f.window->centralWidget();
    auto *calendar = f.window->findChild<DateCalendar *>(QStringLiteral("Calendrier"));
    auto *keypad = f.window->findChild<Keypad *>(QStringLiteral("FraClavier"));
    f.edit(F::StartDate)->setText(QStringLiteral("01/01/2020"));
    f.edit(F::EndDate)->setText(QStringLiteral("31/12/2020"));
    // A cell's rectangle in central coordinates, mapped from the grid's viewport.
    const auto cellArea = [central](QTableWidget *grid, int row, int col) {
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        return QRect(grid->viewport()->mapTo(central, cell.topLeft()), cell.size());
    };
    PaymentsGrid *payments = f.fields()->paymentsGrid();
    RateGrid *rates = f.window->rateFrame()->grid();
    struct Case {
        QTableWidget *grid;
        int row;
        int col;
    };
    // The first and the thirteenth payment lines and the last rate line, each in its first and its
    // second column.
    const Case cases[] = {{payments, 0, 0}, {payments, 0, 1}, {payments, 12, 0}, {payments, 12, 1},
                          {rates, rates->rowCount() - 1, 0}, {rates, rates->rowCount() - 1, 1}};
    for (const Case &c : cases) {
        const QString what = QStringLiteral("%1 row %2 column %3").arg(c.grid->objectName()).arg(c.row).arg(c.col);
        c.grid->setCurrentCell(c.row, c.col);
        // Scrolled into view, so the click lands on the cell.
        c.grid->scrollTo(c.grid->model()->index(c.row, c.col));
        QTest::mouseClick(c.grid->viewport(), Qt::LeftButton, {},
                          c.grid->visualRect(c.grid->model()->index(c.row, c.col)).center());
        // Column 0 asks for the calendar and column 1 for the keypad; the other aid must then be
        // hidden.
        QWidget *aid = c.col == 0 ? static_cast<QWidget *>(calendar) : keypad;
        QWidget *other = c.col == 0 ? static_cast<QWidget *>(keypad) : calendar;
        QVERIFY2(aid->isVisible(), qPrintable(what));
        QVERIFY2(other->isHidden(), qPrintable(what));
        QVERIFY2(central->rect().contains(aid->geometry()), qPrintable(what));
        QVERIFY2(!aid->geometry().intersects(cellArea(c.grid, c.row, c.col)), qPrintable(what));
        if (c.grid == rates) {
            // The rate table stays in view beside its date.
            QVERIFY2(!aid->geometry().intersects(f.window->rateFrame()->geometry()), qPrintable(what));
        }
    }
    QCOMPARE(f.verify(), QString());
}

#include "test_mainwindow.moc"

/*
 * Tests of the case list and the case files, driven through the main window: saving and reloading
 * a case, the question asked before leaving a modified one, matching a typed name to an existing
 * case, resetting for a new case, deleting, the fields each rate table shows, and how case names
 * become file names inside the cases folder. The Fixture builds on the shared window fixture and
 * adds helpers that type a whole case, pick a table and describe the case frame's layout. Each
 * test scripts its prompts before the action that raises them and ends by comparing verify with an
 * empty string.
 */
#include "window/app/casescontroller.h"
#include "window/app/mainwindow.h"

#include "window/caseentry/casefields.h"
#include "window/caseentry/paymentsgrid.h"
#include "core/casefiles/casefilereader.h"
#include "core/casefiles/casefilewriter.h"
#include "core/common/clock.h"
#include "core/common/settingsstore.h"
#include "core/common/textfile.h"
#include "window/rates/rateframe.h"
#include "support/scriptedprompts.h"
#include "support/windowfixture.h"
#include "support/testvalues.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace moratix;
using moratix::test::ScriptedPrompts;
using F = CaseField;

namespace {

const QString kTitle = QStringLiteral("Calcul des Moratix");

struct Fixture : test::WindowFixture {
    CasesController *cases() const { return window->cases(); }
    RateFrame *rates() const { return window->rateFrame(); }
    // The base fixture's cases() gives the folder; the controller accessor above hides it, so it
    // is reached by its qualified name here.
    QString casesFolder() const { return WindowFixture::cases(); }
    QComboBox *names() const { return fields()->caseNameBox(); }
    // Clicks the window's push button with that object name, as the user does, so the controller's
    // own save, new-case and delete paths run.
    void click(const char *button) { window->findChild<QPushButton *>(QString::fromUtf8(button))->click(); }
    // Fills the name, the amount and three dates, then a grid of kMaxPayments lines of which only
    // the first two are set: a negative amount with a label holding a comma, and a positive one
    // with no label.
    void typeCase(const QString &name, const QString &amount)
    {
        names()->setEditText(name);
        edit(F::InitialAmount)->setText(amount);
        edit(F::JudgmentDate)->setText("15/03/2021");
        edit(F::StartDate)->setText("01/02/2021");
        edit(F::EndDate)->setText("31/12/2022");
        std::vector<PaymentLine> payments(kMaxPayments);
        payments[0] = {test::dmy("10/06/2021"), Decimal(-500), QStringLiteral("Acompte, reçu")};
        payments[1] = {test::dmy("10/09/2021"), Decimal("120.5"), QString()};
        fields()->paymentsGrid()->setPayments(payments);
    }
    int indexOf(const QString &name) const { return names()->findText(name); }
    // As the user chooses a table: a variant button for France, the list for the others.
    void chooseTable(int country, int rateChoice)
    {
        // Indexed by the rate choice: 1 to 4 are the French variant buttons. Entry 0 pairs with
        // the other countries, which take the list instead.
        static const char *variants[] = {"", "OptPro", "OptPart", "OptBCE", "OptBdF"};
        if (country == 0) {
            window->findChild<QRadioButton *>(QString::fromLatin1(variants[rateChoice]))->click();
            return;
        }
        // Any other country goes through the base fixture, which picks it in the country list.
        WindowFixture::country(country);
    }
    // Every label, field and check box of the case frame (the payments frame aside) as the
    // user sees it: hidden, or shown with its place and, for a label, its text.
    QStringList layout() const
    {
        QStringList out;
        // Direct children only, so the payments grid's inner widgets are not listed. The order is
        // the child order, so two layouts compare line by line.
        for (QWidget *w : fields()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<QLabel *>(w) && !qobject_cast<QLineEdit *>(w) && !qobject_cast<QCheckBox *>(w))
                continue;
            // isVisibleTo the window gives the same answer whether or not the window itself is on
            // screen.
            if (!w->isVisibleTo(window.get())) {
                out << w->objectName() + QStringLiteral(" hidden");
                continue;
            }
            const QRect g = w->geometry();
            const auto *label = qobject_cast<QLabel *>(w);
            out << QStringLiteral("%1 at %2,%3 %4x%5 %6")
                       .arg(w->objectName())
                       .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                       .arg(label ? label->text() : QString());
        }
        return out;
    }
    // The shown widgets of the case frame that cover one another.
    QStringList overlaps() const
    {
        QList<QWidget *> shown;
        // Group boxes are left out: they hold other widgets and would overlap whatever stands
        // inside them.
        for (QWidget *w : fields()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(window.get()) && !qobject_cast<QGroupBox *>(w))
                shown << w;
        QStringList out;
        // j starts after i, so each pair is reported once, in child order.
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                if (shown[i]->geometry().intersects(shown[j]->geometry()))
                    out << shown[i]->objectName() + QStringLiteral(" / ") + shown[j]->objectName();
        return out;
    }
};

// Reads a case file straight from disk, bypassing the window. value() throws when the read gives
// nothing, which fails the test.
CaseData caseFile(const QString &path) { return readCaseFile(path, false).value().data; }

} // namespace

class TestCases : public QObject {
    Q_OBJECT
private slots:
    void saveThenReloadGivesTheSameCase();
    void leavingAModifiedCaseAsks_data();
    void leavingAModifiedCaseAsks();
    void typedNameSelectsTheExistingCase();
    void typingANewNameKeepsTheOldCase_data();
    void typingANewNameKeepsTheOldCase();
    void newCaseResetsTheFields();
    void deleteRemovesExactlyTheCaseFile();
    void marketRatesLeaveTheJudgmentOut();
    void loadedCaseKeepsTheLayoutOfItsTable_data();
    void loadedCaseKeepsTheLayoutOfItsTable();
    void listHasNoLimitAndSkipsWorkingCopies();
    void everySavedCaseIsListedAndKept_data();
    void everySavedCaseIsListedAndKept();
    void unusableFolderFallsBack_data();
    void unusableFolderFallsBack();
    void namesStayInsideTheFolder_data();
    void namesStayInsideTheFolder();
    void sameStoredNameNeverOverwritesAnotherCase();
};

void TestCases::saveThenReloadGivesTheSameCase()
{
    Fixture f;
    f.open();
    // The individuals' variant, checked again after the reload through the stored table kind.
    f.window->findChild<QRadioButton *>(QStringLiteral("OptPart"))->click();
    f.typeCase("Me Dupré & fils", "2 000,00");
    f.prompts.expectMessage(kCaseSaved, PromptIcon::Information);
    // Scripted before the click: a prompt that comes unannounced is reported by verify.
    f.click("CmdEnregistrer");
    QCOMPARE(f.verify(), QString());
    // Each character that cannot stand in the file name becomes an underscore: the accented
    // letter, the two spaces and the ampersand give the four underscores after "Dupr".
    QVERIFY(QFileInfo::exists(f.casesFolder() + "/Me_Dupr____fils.dos"));
    // The new-case button shows once there is a saved case; when the window is not on screen,
    // isVisible is false for every child, hence the second term.
    QVERIFY(f.fields()->newCaseButton()->isVisible() || !f.window->isVisible());

    // Nothing changed since the save, so no question is scripted and none may come.
    f.click("CmdNouveauDossier");
    QCOMPARE(f.verify(), QString());
    QCOMPARE(f.edit(F::InitialAmount)->text(), QString());
    QCOMPARE(f.fields()->paymentsGrid()->payments()[0].amount.toDouble(), 0.0);

    // choose takes the index in the name box, looked up here by its text.
    f.cases()->choose(f.indexOf("Me Dupré & fils"));
    QCOMPARE(f.verify(), QString());
    const CaseData c = f.window->currentCase();
    QCOMPARE(c.name, QStringLiteral("Me Dupré & fils"));
    QCOMPARE(c.initialAmount, QStringLiteral("2 000,00"));
    QCOMPARE(c.judgmentDate, QStringLiteral("15/03/2021"));
    QCOMPARE(c.tableKind, RateTableKind::individuals());
    QCOMPARE(c.payments[0].amount.toDouble(), -500.0);
    QCOMPARE(c.payments[0].label, QStringLiteral("Acompte. reçu")); // a comma comes back as a point
    QCOMPARE(c.payments[1].amount.toDouble(), 120.5);
}

void TestCases::leavingAModifiedCaseAsks_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes saves") << true;
    QTest::newRow("no discards") << false;
}

void TestCases::leavingAModifiedCaseAsks()
{
    QFETCH(bool, answer);
    Fixture f;
    CaseData first;
    first.name = QStringLiteral("Alpha");
    first.initialAmount = QStringLiteral("1 000,00");
    // Both cases are written before the window opens, so they are in its list from the start.
    saveCaseFile(f.casesFolder(), QStringLiteral("Alpha.dos"), first);
    CaseData second = first;
    second.name = QStringLiteral("Beta");
    saveCaseFile(f.casesFolder(), QStringLiteral("Beta.dos"), second);
    f.open();
    f.cases()->choose(f.indexOf("Alpha"));
    QCOMPARE(f.verify(), QString());
    // Choosing it again reloads nothing and asks nothing.
    f.edit(F::InitialAmount)->setText("3 000,00");
    f.cases()->choose(f.indexOf("Alpha"));
    QCOMPARE(f.edit(F::InitialAmount)->text(), QStringLiteral("3 000,00"));

    // Scripted before the switch: leaving the modified first case must ask once, and the answer
    // decides whether the typed amount reaches its file.
    f.prompts.expectQuestion(kSaveCaseQuestion, answer, PromptIcon::Question);
    // The name box is set to the target as a user's choice would leave it, then the controller is
    // told.
    f.names()->setCurrentIndex(f.indexOf("Beta"));
    f.cases()->choose(f.indexOf("Beta"));
    QCOMPARE(f.verify(), QString());
    QCOMPARE(f.window->currentCase().name, QStringLiteral("Beta"));
    // Yes saves the typed amount; no leaves the file with the amount written at setup.
    QCOMPARE(caseFile(f.casesFolder() + "/Alpha.dos").initialAmount,
             answer ? QStringLiteral("3 000,00") : QStringLiteral("1 000,00"));
    // An unchanged case is left without a question.
    f.cases()->choose(f.indexOf("Alpha"));
    QCOMPARE(f.verify(), QString());
}

void TestCases::typedNameSelectsTheExistingCase()
{
    Fixture f;
    CaseData c;
    c.name = QStringLiteral("Durand");
    c.initialAmount = QStringLiteral("750,00");
    saveCaseFile(f.casesFolder(), QStringLiteral("Durand.dos"), c);
    f.open();
    // In capitals, unlike the stored name, yet the case is found and loaded: the match ignores
    // case.
    f.names()->setEditText("DURAND");
    f.cases()->typedName();
    QCOMPARE(f.edit(F::InitialAmount)->text(), QStringLiteral("750,00"));
    QCOMPARE(f.cases()->currentFileName(), QStringLiteral("Durand.dos"));
    // A new name keeps the window and makes a new file to save to.
    f.names()->setEditText("Durand bis");
    f.cases()->typedName();
    QCOMPARE(f.edit(F::InitialAmount)->text(), QStringLiteral("750,00"));
    // The new file name is the typed name with its space made an underscore.
    QCOMPARE(f.cases()->currentFileName(), QStringLiteral("Durand_bis.dos"));
}

void TestCases::typingANewNameKeepsTheOldCase_data()
{
    QTest::addColumn<QString>("leaving");
    QTest::newRow("left with Enter") << "enter";
    QTest::newRow("left with Tab") << "tab";
    QTest::newRow("left with a click in the amount") << "click";
    QTest::newRow("not left before Enregistrer is clicked") << "save";
}

// The name is typed as the user types it, in the window on screen: the case name box hands
// its focus to its inner line edit, and that is where the watching must not be lost.
void TestCases::typingANewNameKeepsTheOldCase()
{
    QFETCH(QString, leaving);
    Fixture f;
    f.open();
    // Shown and active, so that clicks and keys go through the real focus chain of the name box.
    f.window->show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.typeCase("Alpha", "1 000,00");
    f.prompts.expectMessage(kCaseSaved, PromptIcon::Information);
    f.click("CmdEnregistrer");
    QCOMPARE(f.verify(), QString());

    QLineEdit *name = f.names()->lineEdit();
    QTest::mouseClick(name, Qt::LeftButton);
    // Selecting all before typing replaces the saved name instead of adding to it.
    name->selectAll();
    QTest::keyClicks(name, "Beta");
    if (leaving == "enter")
        QTest::keyClick(name, Qt::Key_Return);
    else if (leaving == "tab")
        QTest::keyClick(name, Qt::Key_Tab);
    else if (leaving == "click")
        QTest::mouseClick(f.edit(F::InitialAmount), Qt::LeftButton);
    // In the "save" row the name box still has the focus here; the click on Enregistrer below is
    // the first thing to take it away.
    f.edit(F::InitialAmount)->setText("2 500,00");
    f.prompts.expectMessage(kCaseSaved, PromptIcon::Information);
    QTest::mouseClick(f.window->findChild<QPushButton *>(QStringLiteral("CmdEnregistrer")), Qt::LeftButton);
    QCOMPARE(f.verify(), QString());

    // The first case's file is untouched: the new name went to a new file, not over the old one.
    QCOMPARE(caseFile(f.casesFolder() + "/Alpha.dos").name, QStringLiteral("Alpha"));
    QCOMPARE(caseFile(f.casesFolder() + "/Alpha.dos").initialAmount, QStringLiteral("1 000,00"));
    QCOMPARE(caseFile(f.casesFolder() + "/Beta.dos").name, QStringLiteral("Beta"));
    QCOMPARE(caseFile(f.casesFolder() + "/Beta.dos").initialAmount, QStringLiteral("2 500,00"));
    QVERIFY(f.indexOf("Alpha") >= 0);
    QVERIFY(f.indexOf("Beta") >= 0);
}

void TestCases::newCaseResetsTheFields()
{
    Fixture f;
    f.open();
    f.window->findChild<QRadioButton *>(QStringLiteral("OptBCE"))->click();
    f.typeCase("Gamma", "1 000,00");
    // Two more fields a new case must clear: the capitalisation date and the rate multiplier.
    f.edit(F::CapitalisationDate)->setText("31/12/2021");
    f.window->findChild<QLineEdit *>(QStringLiteral("TxtTauxMultiplie"))->setText("2");
    // Never saved: leaving it asks.
    f.names()->setEditText("Gamma");
    // Tells the controller about the typed name. With no file saved the case counts as modified,
    // so the question is scripted.
    f.cases()->typedName();
    f.prompts.expectQuestion(kSaveCaseQuestion, false, PromptIcon::Question);
    f.click("CmdNouveauDossier");
    QCOMPARE(f.verify(), QString());
    // The amount and every date come back empty; the fields checked after them come back to their
    // defaults instead.
    for (const F field : {F::InitialAmount, F::JudgmentDate, F::ApplicationDate, F::StartDate,
                                 F::EndDate, F::MajorationDate, F::CapitalisationDate})
        QCOMPARE(f.edit(field)->text(), QString());
    QCOMPARE(f.edit(F::MajorationRate)->text(), QStringLiteral("5,00"));
    QVERIFY(static_cast<QCheckBox *>(f.fields()->widget(F::Capitalisation))->isChecked());
    QVERIFY(static_cast<QCheckBox *>(f.fields()->widget(F::PaymentsToInterestFirst))->isChecked());
    QCOMPARE(f.window->findChild<QLineEdit *>(QStringLiteral("TxtTauxPlus"))->text(), QStringLiteral("10,00"));
    QCOMPARE(f.window->findChild<QLineEdit *>(QStringLiteral("TxtTauxMultiplie"))->text(), QString());
    QCOMPARE(f.fields()->paymentsGrid()->payments()[1].amount.toDouble(), 0.0);
    QVERIFY(f.fields()->newCaseButton()->isHidden());
    // The answer was no, so nothing was written under the case's name.
    QVERIFY(!QFileInfo::exists(f.casesFolder() + "/Gamma.dos"));
}

void TestCases::deleteRemovesExactlyTheCaseFile()
{
    Fixture f;
    CaseData c;
    c.name = QStringLiteral("Delta");
    saveCaseFile(f.casesFolder(), QStringLiteral("Delta.dos"), c);
    c.name = QStringLiteral("Epsilon");
    saveCaseFile(f.casesFolder(), QStringLiteral("Epsilon.dos"), c);
    // A file that is not a case, to check that deleting leaves other files in the folder.
    writeTextLines(f.casesFolder() + "/notes.txt", {"keep me"});
    f.open();
    f.cases()->choose(f.indexOf("Delta"));
    // A refusal first: the file must survive it.
    f.prompts.expectQuestion(kDeleteCaseQuestion, false, PromptIcon::Question);
    f.click("CmdSupprimer");
    QVERIFY(QFileInfo::exists(f.casesFolder() + "/Delta.dos"));
    f.prompts.expectQuestion(kDeleteCaseQuestion, true, PromptIcon::Question);
    f.click("CmdSupprimer");
    QCOMPARE(f.verify(), QString());
    QStringList left = QDir(f.casesFolder()).entryList(QDir::Files);
    // The working copy may be in the folder too; only the case files and the text file are
    // compared.
    left.removeAll(kWorkingCopyName);
    QCOMPARE(left, (QStringList{"Epsilon.dos", "notes.txt"}));
    // The list shrinks with the file: one case remains.
    QCOMPARE(f.names()->count(), 1);
}

void TestCases::marketRatesLeaveTheJudgmentOut()
{
    Fixture f;
    f.open();
    f.window->findChild<QRadioButton *>(QStringLiteral("OptBdF"))->click();
    f.typeCase("Zeta", "1 000,00");
    // A rate and a judgment date are typed on the Banque de France table; the saved file has both
    // blank.
    f.edit(F::MajorationRate)->setText("5,00");
    f.prompts.expectMessage(kCaseSaved, PromptIcon::Information);
    f.click("CmdEnregistrer");
    const CaseData saved = caseFile(f.casesFolder() + "/Zeta.dos");
    QCOMPARE(saved.judgmentDate, QString());
    QCOMPARE(saved.majorationRate, QString());
    // The comparison blanks them the same way: the case reads as unchanged.
    f.edit(F::JudgmentDate)->setText("15/03/2021");
    // isCaseModified blanks the same fields before comparing the window's case with the file, so
    // the judgment date typed now makes no difference.
    QVERIFY(!isCaseModified(f.casesFolder(), f.cases()->currentFileName(), f.window->currentCase()));
    QCOMPARE(f.verify(), QString());
}

void TestCases::loadedCaseKeepsTheLayoutOfItsTable_data()
{
    QTest::addColumn<int>("country");
    QTest::addColumn<int>("rateChoice");
    QTest::addColumn<bool>("l211");
    QTest::newRow("legal rate, individuals") << 0 << 2 << false;
    QTest::newRow("legal rate, professionals") << 0 << 1 << false;
    QTest::newRow("legal rate, L211-18 ticked") << 0 << 2 << true;
    QTest::newRow("ECB") << 0 << 3 << false;
    QTest::newRow("Banque de France") << 0 << 4 << false;
    QTest::newRow("Belgium") << 1 << 0 << false;
    QTest::newRow("a user's table") << 2 << 0 << false;
}

// A case read from its file shows the fields of its table exactly as the table shows them
// with no case: the case's own texts and boxes never bring back a field the table hides.
void TestCases::loadedCaseKeepsTheLayoutOfItsTable()
{
    QFETCH(int, country);
    QFETCH(int, rateChoice);
    QFETCH(bool, l211);
    Fixture f;
    // The setting that shows the L211 box, needed for the row that ticks it.
    f.settings.write(QStringLiteral("L211"), QStringLiteral("1"));
    // A table file of the user's own in the data folder, for the row that picks country 2.
    writeTextLines(f.data() + "/Taux2Suisse.txt", {"01/01/2000;5", "01/01/2020;5,5"});
    // Every field filled, as a case typed on the legal rate and then moved to its table.
    CaseData c;
    c.name = QStringLiteral("Omega");
    c.initialAmount = QStringLiteral("1 000,00");
    c.judgmentDate = QStringLiteral("15/03/2021");
    c.applicationDate = QStringLiteral("20/04/2021");
    c.startDate = QStringLiteral("01/02/2021");
    c.endDate = QStringLiteral("31/12/2022");
    c.majorationRate = QStringLiteral("5,00");
    c.majorationDate = QStringLiteral("20/06/2021");
    c.anatocisme = true;
    c.capitalisationDate = QStringLiteral("21/06/2021");
    c.l211 = l211;
    c.tableKind = test::storedKind(country, rateChoice);
    saveCaseFile(f.casesFolder(), QStringLiteral("Omega.dos"), c);
    f.open();

    // The reference layout is taken with no case loaded, the table picked as the user would.
    f.chooseTable(country, rateChoice);
    if (l211)
        static_cast<QCheckBox *>(f.widget(F::L211))->click();
    const QStringList withoutCase = f.layout();
    QCOMPARE(f.overlaps(), QStringList());

    // From another table, the case brings its own back.
    f.chooseTable(0, rateChoice == 3 ? 2 : 3);
    f.cases()->choose(f.indexOf("Omega"));
    QCOMPARE(f.verify(), QString());
    // The loaded case brought its own country back into the list.
    QCOMPARE(f.rates()->kind().listIndex(), country);
    QCOMPARE(static_cast<QCheckBox *>(f.widget(F::L211))->isChecked(), l211);
    QCOMPARE(f.overlaps(), QStringList());
    QCOMPARE(f.layout(), withoutCase);

    // And from the case, every other table shows its own fields as it does without one.
    Fixture plain;
    plain.settings.write(QStringLiteral("L211"), QStringLiteral("1"));
    plain.open();
    for (const auto &[otherCountry, otherChoice] :
         {std::pair{0, 3}, std::pair{0, 2}, std::pair{1, 0}}) {
        plain.chooseTable(otherCountry, otherChoice);
        f.chooseTable(otherCountry, otherChoice);
        QCOMPARE(f.overlaps(), QStringList());
        QCOMPARE(f.layout(), plain.layout());
    }
    QCOMPARE(f.verify(), QString());
}

void TestCases::listHasNoLimitAndSkipsWorkingCopies()
{
    Fixture f;
    // More than a thousand files, so any cap on the list would show in the count.
    for (int i = 0; i < 1100; ++i)
        writeTextLines(f.casesFolder() + QStringLiteral("/c%1.dos").arg(i), {"*", QStringLiteral("Cas %1").arg(i)});
    writeTextLines(f.casesFolder() + "/" + kWorkingCopyName, {"*", "Travail"});
    writeTextLines(f.casesFolder() + "/" + kEarlierWorkingCopyName, {"*", "Travail ancien"});
    writeTextLines(f.casesFolder() + "/TempXY.dos", {"*", "Cas Temp"});
    writeTextLines(f.casesFolder() + "/temp2.dos", {"*", "Minuscule"});
    // A case whose name line is empty.
    writeTextLines(f.casesFolder() + "/empty.dos", {"*", ""});
    // A file whose first line is not the marker of the others: it is listed under that first line,
    // as checked below.
    writeTextLines(f.casesFolder() + "/old.dos", {"Ancien format", "1000"});
    f.open();
    // The 1100 numbered cases plus the three other names checked below make 1103; the two working
    // copies are checked absent by name.
    QCOMPARE(f.names()->count(), 1103);
    QVERIFY(f.indexOf("Minuscule") >= 0);
    QVERIFY(f.indexOf("Ancien format") >= 0);
    QVERIFY(f.indexOf("Cas Temp") >= 0);
    QVERIFY(f.indexOf("Travail") < 0);
    QVERIFY(f.indexOf("Travail ancien") < 0);
    // The table follows the list: the entry chosen loads its own file.
    const int i = f.indexOf("Cas 1099");
    // The list entry and the controller's case vector share the same index, so the chosen entry
    // loads the matching file.
    QCOMPARE(f.cases()->cases()[std::size_t(i)].fileName, QStringLiteral("c1099.dos"));
}

void TestCases::everySavedCaseIsListedAndKept_data()
{
    QTest::addColumn<QString>("name");
    // Names that a test against the working copies' names could catch by mistake: whole, in
    // capitals, or as a prefix.
    QTest::newRow("the earlier working copy's name") << "Temp";
    QTest::newRow("that name in capitals") << "TEMP";
    QTest::newRow("a name beginning with it") << "Templier SARL";
    QTest::newRow("the working copy's name") << "~Travail";
}

// Saved, listed, and still there after the window is closed and opened again: no case the
// user names can be mistaken for the working copy.
void TestCases::everySavedCaseIsListedAndKept()
{
    QFETCH(QString, name);
    Fixture f;
    f.settings.write(QStringLiteral("MessageFin"), QStringLiteral("1")); // no feedback prompt at closing
    f.open();
    f.typeCase(name, "1 234,00");
    f.prompts.expectMessage(kCaseSaved, PromptIcon::Information);
    f.click("CmdEnregistrer");
    QCOMPARE(f.verify(), QString());
    QVERIFY(f.indexOf(name) >= 0);
    // Closing and opening again reads the folder afresh, so the case must still be on disk and
    // listed.
    f.window->close();
    f.open();
    QCOMPARE(f.verify(), QString());
    QVERIFY(f.indexOf(name) >= 0);
    f.cases()->choose(f.indexOf(name));
    QCOMPARE(f.window->currentCase().name, name);
    QCOMPARE(f.edit(F::InitialAmount)->text(), QStringLiteral("1 234,00"));
    QCOMPARE(f.verify(), QString());
}

void TestCases::unusableFolderFallsBack_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("comesBack");
    // A path that does not exist, a path that names a file, and a folder that appears only later.
    QTest::newRow("missing folder") << "nowhere/at/all" << false;
    QTest::newRow("a file, not a folder") << "settings.ini" << false;
    QTest::newRow("a share that comes back while the window is open") << "share" << true;
}

// The folder the user chose stays chosen: the next run tries it again. Until the window is
// closed the cases go where the message said, even if the chosen folder comes back.
void TestCases::unusableFolderFallsBack()
{
    QFETCH(QString, chosen);
    QFETCH(bool, comesBack);
    Fixture f;
    // The chosen folder lies under the fixture's temporary directory.
    const QString path = f.dir.filePath(chosen);
    f.settings.write(QStringLiteral("Dossier"), path);
    // The message gives both folders with native separators: the chosen one first, then the
    // fallback the cases go to.
    f.prompts.expectMessage(QStringLiteral("Le dossier d'archivage %1 est inaccessible. Jusqu'à la fermeture du "
                                           "programme, les dossiers sont lus et enregistrés dans %2.")
                                .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(f.casesFolder())),
                            PromptIcon::Exclamation);
    f.open();
    QCOMPARE(f.verify(), QString());
    QCOMPARE(f.cases()->casesFolder(), f.casesFolder());
    // The setting keeps the chosen folder, so the next run tries it again.
    QCOMPARE(f.settings.read(QStringLiteral("Dossier")), path);
    if (comesBack)
        QVERIFY(QDir().mkpath(path));
    // Said once: listing again (each return to the window does) asks nothing more.
    f.cases()->refreshCaseList();
    QCOMPARE(f.verify(), QString());
    // Even with the chosen folder now usable, the fallback holds until the window closes.
    QCOMPARE(f.cases()->casesFolder(), f.casesFolder());
    QCOMPARE(f.settings.read(QStringLiteral("Dossier")), path);
}

void TestCases::namesStayInsideTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    // Each of the four dots and two slashes becomes an underscore: six in all before "etc".
    QTest::newRow("dots and slashes") << "../../etc/passwd" << "______etc_passwd.dos";
    QTest::newRow("only dots") << "..." << "___.dos";
    // A device name gets a leading underscore, whatever its case.
    QTest::newRow("Windows device") << "CON" << "_CON.dos";
    QTest::newRow("Windows device in lower case") << "lpt1" << "_lpt1.dos";
    // A long name is cut to 120 characters before the extension.
    QTest::newRow("300 characters") << QString(300, QLatin1Char('a')) << QString(120, QLatin1Char('a')) + ".dos";
}

void TestCases::namesStayInsideTheFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    // First the stored name alone, then what saveCaseFile writes into an empty folder: exactly one
    // file under that name.
    QCOMPARE(storedCaseFileName(name + ".dos"), stored);
    QTemporaryDir dir;
    CaseData c;
    c.name = name;
    QVERIFY(saveCaseFile(dir.path(), name + ".dos", c));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{stored});
}

void TestCases::sameStoredNameNeverOverwritesAnotherCase()
{
    Fixture f;
    CaseData other;
    other.name = QStringLiteral("Dupont?");
    other.initialAmount = QStringLiteral("999,00");
    // An existing case whose name maps to the same stored name as the one typed next.
    saveCaseFile(f.casesFolder(), QStringLiteral("Dupont?.dos"), other);
    f.open();
    f.typeCase("Dupont!", "1 000,00");
    f.cases()->typedName();
    f.prompts.expectMessage(kCaseSaved, PromptIcon::Information);
    f.click("CmdEnregistrer");
    QCOMPARE(f.verify(), QString());
    // The existing file keeps its own case.
    QCOMPARE(caseFile(f.casesFolder() + "/Dupont_.dos").initialAmount, QStringLiteral("999,00"));
    // The new case goes to the same stored name with a "_2" suffix instead of overwriting it.
    QCOMPARE(caseFile(f.casesFolder() + "/Dupont__2.dos").name, QStringLiteral("Dupont!"));
}

QTEST_MAIN(TestCases)
#include "test_cases.moc"

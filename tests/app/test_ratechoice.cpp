#include "window/app/casescontroller.h"
#include "window/app/mainwindow.h"

#include "core/calc/calculationrun.h"
#include "window/caseentry/casefields.h"
#include "core/casefiles/casefilewriter.h"
#include "core/statement/resultdatabase.h"
#include "core/common/clock.h"
#include "core/common/settingsstore.h"
#include "core/common/textfile.h"
#include "window/rates/rateframe.h"
#include "window/rates/rategrid.h"
#include "core/rates/ratetablesaving.h"
#include "window/widgets/datecalendar.h"
#include "window/widgets/keypad.h"
#include "support/scriptedprompts.h"
#include "support/windowfixture.h"
#include "support/testvalues.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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

struct Fixture : test::WindowFixture {
    explicit Fixture(const QString &rateUpdate = QStringLiteral("0"))
    {
        settings.write(QStringLiteral("MajTaux"), rateUpdate);
        writeTextLines(data() + "/Taux2Suisse.txt", {"01/01/2000;5", "01/01/2020;5,5"});
    }
    void open()
    {
        WindowFixture::open();
        window->show();
    }
    RateFrame *rates() const { return window->rateFrame(); }
    QLineEdit *ratePlus() const { return window->findChild<QLineEdit *>(QStringLiteral("TxtTauxPlus")); }
    void variant(const char *name) { window->findChild<QRadioButton *>(QString::fromLatin1(name))->click(); }
};

} // namespace

class TestRateChoice : public QObject {
    Q_OBJECT
private slots:
    void fieldsFollowTheTable();
    void editedTableOfferedForSaving_data();
    void editedTableOfferedForSaving();
    void moreThanTenTables();
    void missingHalfYearIsSaid();
    void gridAidsCloseWithTheTableOrTheCase_data();
    void gridAidsCloseWithTheTableOrTheCase();
    void majorationHelpClosesWithTheTable();
    void l211IsNotLeftTickedInBelgium();
    void hiddenFieldsComeBackWithTheirTable_data();
    void hiddenFieldsComeBackWithTheirTable();
    void workingFileAfterARun_data();
    void workingFileAfterARun();
};

void TestRateChoice::fieldsFollowTheTable()
{
    Fixture f;
    f.open();
    f.variant("OptPart");
    f.edit(F::JudgmentDate)->setText("15/03/2021");
    f.edit(F::ApplicationDate)->setText("20/04/2021");
    QVERIFY(f.edit(F::MajorationRate)->isVisible());

    // The ECB: "Ajouter" 10,00 and the judgment fields hidden, their texts kept.
    f.variant("OptBCE");
    QCOMPARE(f.ratePlus()->text(), QStringLiteral("10,00"));
    QVERIFY(!f.edit(F::JudgmentDate)->isVisible());
    QVERIFY(!f.edit(F::MajorationRate)->isVisible());
    QCOMPARE(f.edit(F::JudgmentDate)->text(), QStringLiteral("15/03/2021"));
    QCOMPARE(f.rates()->kind(), RateTableKind::ecb());

    // Belgium: the judgment comes back, the application and majoration go, their texts kept.
    f.country(1);
    QVERIFY(f.edit(F::JudgmentDate)->isVisible());
    QVERIFY(!f.edit(F::ApplicationDate)->isVisible());
    QCOMPARE(f.edit(F::ApplicationDate)->text(), QStringLiteral("20/04/2021"));
    QCOMPARE(f.ratePlus()->text(), QString());
    QVERIFY(static_cast<QCheckBox *>(f.widget(F::Capitalisation))->isChecked());
    QCOMPARE(f.rates()->kind(), RateTableKind::belgium());
    QCOMPARE(test::describe(parseRateTable(*readTextLines(f.data() + "/Taux.txt"))),
             test::describe(parseRateTable(*readTextLines(f.data() + "/Taux1Belgique.txt"))));
    // Three date fields spread over the column.
    QVERIFY(f.edit(F::StartDate)->y() > f.edit(F::JudgmentDate)->y());
    QVERIFY(f.edit(F::EndDate)->y() > f.edit(F::StartDate)->y());

    // A user's table: no judgment at all, capitalisation off.
    f.country(2);
    QVERIFY(!f.edit(F::JudgmentDate)->isVisible());
    QCOMPARE(f.edit(F::JudgmentDate)->text(), QStringLiteral("15/03/2021"));
    QVERIFY(!static_cast<QCheckBox *>(f.widget(F::Capitalisation))->isChecked());
    QCOMPARE(f.rates()->chosenTableFile(), QStringLiteral("Taux2Suisse.txt"));
    QCOMPARE(f.rates()->grid()->table().rows.size(), std::size_t(2));
    QCOMPARE(f.verify(), QString());
}

void TestRateChoice::editedTableOfferedForSaving_data()
{
    QTest::addColumn<QString>("rateUpdate");
    QTest::addColumn<int>("country");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<bool>("asked");

    QTest::newRow("a user's table is always offered") << "1" << 2 << "" << true;
    QTest::newRow("France without automatic updates") << "0" << 0 << "OptPart" << true;
    QTest::newRow("France with automatic updates: never") << "1" << 0 << "OptPart" << false;
    QTest::newRow("the ECB: never") << "0" << 0 << "OptBCE" << false;
}

void TestRateChoice::editedTableOfferedForSaving()
{
    QFETCH(QString, rateUpdate);
    QFETCH(int, country);
    QFETCH(QString, variant);
    QFETCH(bool, asked);

    Fixture f(rateUpdate);
    f.open();
    if (country == 0)
        f.variant(qPrintable(variant));
    else
        f.country(country);
    const QString edited = f.rates()->chosenTableFile();
    // An edit of the grid goes to the working file only.
    QStringList lines = *readTextLines(f.data() + "/Taux.txt");
    lines << QStringLiteral("01/01/2030;9");
    writeTextLines(f.data() + "/Taux.txt", lines);
    if (asked)
        f.prompts.expectQuestion(kRateTableModifiedQuestion, true, PromptIcon::Question);
    f.country(1);
    QCOMPARE(f.verify(), QString());
    const QStringList saved = *readTextLines(f.data() + "/" + edited);
    QCOMPARE(saved.contains(QStringLiteral("01/01/2030;9")), asked);
    if (asked && country == 0)
        QVERIFY(readTextLines(f.data() + "/FrancePart.txt")->contains(QStringLiteral("01/01/2030;9")));
}

void TestRateChoice::moreThanTenTables()
{
    Fixture f;
    for (int i = 3; i <= 12; ++i)
        writeTextLines(f.data() + QStringLiteral("/Taux%1Table%2.txt").arg(i).arg(QChar('A' + i)),
                       {QStringLiteral("01/01/2000;%1").arg(i)});
    f.open();
    f.country(12);
    QCOMPARE(f.rates()->chosenTableFile(), QStringLiteral("Taux12TableM.txt"));
    QCOMPARE(*readTextLines(f.data() + "/Taux.txt"), QStringList{"01/01/2000;12"});
    f.country(3);
    QCOMPARE(*readTextLines(f.data() + "/Taux.txt"), QStringList{"01/01/2000;3"});
    // A stored index the list no longer holds falls back to France.
    f.rates()->choose(*RateTableKind::ownTable(42));
    QCOMPARE(f.rates()->kind(), RateTableKind::professionals());
}

void TestRateChoice::missingHalfYearIsSaid()
{
    Fixture f;
    f.open();
    auto *warning = f.window->findChild<QLabel *>(QStringLiteral("LblTauxManquant"));
    f.variant("OptPart");
    // The shipped table stops at 01/01/2026; today is in the second half of 2026.
    QVERIFY(warning->isVisible());
    f.variant("OptBCE");
    QVERIFY(!warning->isVisible());
}

void TestRateChoice::gridAidsCloseWithTheTableOrTheCase_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("a French variant") << "OptBCE";
    QTest::newRow("another country") << "CmbPays";
    QTest::newRow("a case loaded") << "load";
    QTest::newRow("a new case") << "CmdNouveauDossier";
    QTest::newRow("the case deleted") << "CmdSupprimer";
}

// The calendar and the keypad of a rate grid cell float over the case fields. Once the
// table or the case they served is gone they would hide the fields and put a date or a
// rate into a table or case the user is no longer looking at.
void TestRateChoice::gridAidsCloseWithTheTableOrTheCase()
{
    QFETCH(QString, action);
    Fixture f;
    f.settings.write(QStringLiteral("Calendrier"), QStringLiteral("1"));
    f.settings.write(QStringLiteral("Clavier"), QStringLiteral("1"));
    CaseData c;
    c.name = QStringLiteral("Kappa");
    c.initialAmount = QStringLiteral("1 000,00");
    c.tableKind = RateTableKind::individuals();
    f.open();
    auto *calendar = f.window->findChild<DateCalendar *>(QStringLiteral("Calendrier"));
    auto *keypad = f.window->findChild<Keypad *>(QStringLiteral("FraClavier"));
    CasesController *cases = f.window->cases();
    const auto kappa = [&f] { return f.fields()->caseNameBox()->findText(QStringLiteral("Kappa")); };

    for (const int column : {0, 1}) {
        // A case in the window (none for a load), the deleted one put back.
        saveCaseFile(f.cases(), QStringLiteral("Kappa.dos"), c);
        cases->refreshCaseList();
        if (action == QLatin1String("load"))
            cases->newCase();
        else
            cases->choose(kappa());
        RateGrid *grid = f.rates()->grid();
        grid->setCurrentCell(0, column);
        grid->editRateCell();
        QWidget *aid = column == 0 ? static_cast<QWidget *>(calendar) : keypad;
        QVERIFY(aid->isVisible());

        if (action == QLatin1String("OptBCE")) {
            f.variant("OptBCE");
        } else if (action == QLatin1String("CmbPays")) {
            f.country(1);
        } else if (action == QLatin1String("load")) {
            cases->choose(kappa());
        } else {
            if (action == QLatin1String("CmdSupprimer"))
                f.prompts.expectQuestion(kDeleteCaseQuestion, true, PromptIcon::Question);
            f.window->findChild<QPushButton *>(action)->click();
        }
        QVERIFY2(!calendar->isVisible(), qPrintable(QStringLiteral("column %1").arg(column)));
        // Only the amount field, which takes the focus after a load, may show the keypad,
        // and then clear of the payments frame: the window has no room right of it, so left
        // of the field, level with it.
        QLineEdit *amount = f.edit(F::InitialAmount);
        if (keypad->isVisible())
            QCOMPARE(keypad->pos(), amount->mapTo(f.window->centralWidget(), QPoint(-8 - keypad->width(), -8)));
        QCOMPARE(f.verify(), QString());
    }
}

void TestRateChoice::majorationHelpClosesWithTheTable()
{
    Fixture f;
    f.open();
    f.variant("OptPart");
    auto *help = f.window->findChild<QWidget *>(QStringLiteral("FraMajoration"));
    emit f.fields()->findChild<QLabel *>(QStringLiteral("LblAide"))->linkActivated(QStringLiteral("aide"));
    QVERIFY(help->isVisible());
    // The ECB has no majoration: its help would stay over fields that have none.
    f.variant("OptBCE");
    QVERIFY(!help->isVisible());
}

// The L211-18 option raises the rate by half, then doubles it: left ticked under the
// Belgian table, where it is hidden, it would change a Belgian statement with nothing on
// screen to say so.
void TestRateChoice::l211IsNotLeftTickedInBelgium()
{
    Fixture f;
    f.settings.write(QStringLiteral("L211"), QStringLiteral("1"));
    f.open();
    f.variant("OptPart");
    auto *l211 = static_cast<QCheckBox *>(f.widget(F::L211));
    l211->click();
    QVERIFY(l211->isChecked());
    QVERIFY(!f.edit(F::MajorationRate)->isVisible());
    f.country(1);
    QVERIFY(!l211->isVisible());
    QVERIFY(!f.window->currentCase().l211);
    QCOMPARE(f.window->findChild<QLabel *>(QStringLiteral("LblDateJugement"))->text(),
             QStringLiteral("Date du jugement :"));
    f.variant("OptPart");
    QVERIFY(l211->isVisible());
    QVERIFY(!l211->isChecked());
    QVERIFY(f.edit(F::MajorationRate)->isVisible());
}

void TestRateChoice::hiddenFieldsComeBackWithTheirTable_data()
{
    QTest::addColumn<QString>("looked");
    QTest::newRow("Belgique") << "country 1";
    QTest::newRow("a table of the user's") << "country 2";
    QTest::newRow("Taux BCE") << "OptBCE";
    QTest::newRow("Taux BdF") << "OptBdF";
}

// A case on the French legal rate, opened from its file, with its majoration: a look at
// another table and back leaves every field as it was, and so does the working copy.
void TestRateChoice::hiddenFieldsComeBackWithTheirTable()
{
    QFETCH(QString, looked);
    Fixture f;
    CaseData c;
    c.name = QStringLiteral("Dupont");
    c.initialAmount = QStringLiteral("3 000,00");
    c.judgmentDate = QStringLiteral("15/03/2021");
    c.applicationDate = QStringLiteral("20/04/2021");
    c.startDate = QStringLiteral("15/03/2021");
    c.endDate = QStringLiteral("31/12/2022");
    c.majorationRate = QStringLiteral("3,00");
    c.majorationDate = QStringLiteral("21/06/2021");
    c.tableKind = RateTableKind::professionals();
    QVERIFY(saveCaseFile(f.cases(), QStringLiteral("Dupont.dos"), c));
    f.open();
    QComboBox *names = f.fields()->caseNameBox();
    const int dupont = names->findText(QStringLiteral("Dupont"));
    QVERIFY(dupont >= 0);
    names->setCurrentIndex(dupont);
    emit names->activated(dupont);
    QCOMPARE(f.edit(F::MajorationRate)->text(), QStringLiteral("3,00"));

    if (looked.startsWith(QLatin1String("country ")))
        f.country(looked.mid(8).toInt());
    else
        f.variant(qPrintable(looked));
    QVERIFY(!f.edit(F::MajorationRate)->isVisible());
    f.country(0);
    f.variant("OptPro");

    QVERIFY(f.edit(F::MajorationRate)->isVisible());
    QCOMPARE(f.edit(F::MajorationRate)->text(), QStringLiteral("3,00"));
    QCOMPARE(f.edit(F::ApplicationDate)->text(), QStringLiteral("20/04/2021"));
    QCOMPARE(f.edit(F::MajorationDate)->text(), QStringLiteral("21/06/2021"));
    QCOMPARE(f.edit(F::JudgmentDate)->text(), QStringLiteral("15/03/2021"));
    const CaseData kept = f.window->currentCase();
    QCOMPARE(kept.majorationRate, QStringLiteral("3,00"));
    QCOMPARE(kept.applicationDate, QStringLiteral("20/04/2021"));
    QCOMPARE(kept.majorationDate, QStringLiteral("21/06/2021"));
    QCOMPARE(f.verify(), QString());
}

void TestRateChoice::workingFileAfterARun_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("stop");     // "" computes, "amount" or "l211" stops the run
    QTest::addColumn<int>("semester");     // the answer to the semester question; -1 none asked
    QTest::addColumn<bool>("editUsed");    // the statement took the edited rate
    QTest::addColumn<QString>("working");  // "edited", "table" (its file as chosen), "schedule"

    QTest::newRow("legal rate: the edit stays") << "OptPart" << "" << -1 << true << "edited";
    QTest::newRow("Banque de France: the edit lasts one run") << "OptBdF" << "" << -1 << true << "table";
    QTest::newRow("Banque de France: even a refused one") << "OptBdF" << "amount" << -1 << false << "table";
    QTest::newRow("Banque de France: not one without its L211-18 date")
        << "OptBdF" << "l211" << -1 << false << "edited";
    QTest::newRow("ECB: the table as chosen") << "OptBCE" << "" << 0 << false << "table";
    QTest::newRow("ECB: the semester schedule computed on") << "OptBCE" << "" << 1 << false << "schedule";
    QTest::newRow("ECB: a refused run changes nothing") << "OptBCE" << "amount" << -1 << false << "edited";
}

// What the working file, which the grid shows and other programs may read, holds after a
// calculation, table by table (WorkingFileRule).
void TestRateChoice::workingFileAfterARun()
{
    QFETCH(QString, variant);
    QFETCH(QString, stop);
    QFETCH(int, semester);
    QFETCH(bool, editUsed);
    QFETCH(QString, working);

    Fixture f;
    f.settings.write(QStringLiteral("L211"), QStringLiteral("1"));
    f.open();
    f.variant(qPrintable(variant));
    const QString workingFile = f.data() + "/Taux.txt";
    QStringList lines = *readTextLines(workingFile);
    lines << QStringLiteral("15/08/2021;50");
    writeTextLines(workingFile, lines);
    // The rows, in whatever order: a completed run has the grid write the file back sorted.
    const auto rowsOf = [](const QStringList &fileLines) {
        QStringList rows = test::describe(parseRateTable(fileLines));
        rows.sort();
        return rows;
    };
    const QStringList edited = rowsOf(lines);

    if (stop != QLatin1String("amount"))
        f.edit(F::InitialAmount)->setText("10 000,00");
    f.edit(F::StartDate)->setText("01/01/2021");
    f.edit(F::EndDate)->setText("31/12/2021");
    if (stop == QLatin1String("l211"))
        static_cast<QCheckBox *>(f.widget(F::L211))->click();
    if (stop == QLatin1String("amount"))
        f.prompts.expectMessage(kAmountRequired, PromptIcon::Exclamation);
    else if (stop == QLatin1String("l211"))
        f.prompts.expectMessage(kL211DateRequired, PromptIcon::Exclamation);
    if (semester >= 0)
        f.prompts.expectQuestion(kSemesterQuestion, semester == 1);
    // The case ends in 2021, long before the newest row of any table: no rate note.
    f.fields()->showButton()->click();
    QApplication::processEvents();
    QCOMPARE(f.verify(), QString());

    if (stop.isEmpty()) {
        const std::optional<ResultTables> stored = readResultDatabase(f.data() + "/Base.db");
        QVERIFY(stored);
        bool used = false;
        for (const DetailRow &row : stored->detail)
            used = used || row.taux >= Decimal(50);
        QCOMPARE(used, editUsed);
    }
    const QStringList now = rowsOf(*readTextLines(workingFile));
    if (working == QLatin1String("edited")) {
        QCOMPARE(now, edited);
    } else if (working == QLatin1String("table")) {
        const QString table = f.data() + "/" + f.rates()->kind().fileName();
        QCOMPARE(now, rowsOf(*readTextLines(table)));
    } else {
        // One rate a half-year, from 01/01/2009 to the half-year of today (13/12/2026).
        const QStringList schedule = test::describe(parseRateTable(*readTextLines(workingFile)));
        QCOMPARE(schedule.size(), 36);
        QCOMPARE(schedule.first().left(10), QStringLiteral("01/01/2009"));
        QCOMPARE(schedule.last().left(10), QStringLiteral("01/07/2026"));
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != f.window.get() && w->isVisible())
            w->close();
}

QTEST_MAIN(TestRateChoice)
#include "test_ratechoice.moc"

// A crash while a case is typed: the program is killed, started again on the same data
// folder, and the working copy brings the case back as it was on screen.
//
// The typing runs in a child process, this same program started with --type-case ROOT: it
// opens the window over ROOT, types a case as a user does, prints the case it shows, then
// waits to be killed with SIGKILL.

#include "window/app/casescontroller.h"
#include "window/app/mainwindow.h"
#include "window/app/startup.h"
#include "window/caseentry/casefields.h"
#include "window/caseentry/paymentsgrid.h"
#include "core/casefiles/casefilereader.h"
#include "core/casefiles/casefilewriter.h"
#include "support/samplecase.h"
#include "support/windowfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace moratix;
using namespace moratix::test;
using F = CaseField;

namespace {

const QByteArray kTyped("typed");

// The case saved before the crash: what the typing changes.
CaseData savedDupont()
{
    CaseData c = sampleCase(QStringLiteral("Dupont"), QStringLiteral("1 000,00"), QStringLiteral("01/01/2022"),
                            QStringLiteral("31/12/2023"));
    c.majorationRate = QStringLiteral("5,00");
    c.anatocisme = true;
    c.affectation = true;
    c.payments = {{Date::fromYmd(2022, 6, 1), Decimal(-200), QStringLiteral("Premier acompte")}};
    return c;
}

// Clicks into a field, types over what it holds, and leaves it with Tab.
void typeInto(QLineEdit *e, const QString &text)
{
    e->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
}

// Opens a cell of the payments grid with a click, types, and moves on with Enter.
void typeCell(PaymentsGrid *grid, int row, int col, const QString &text)
{
    const QModelIndex index = grid->model()->index(row, col);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    auto *editor = grid->findChild<QLineEdit *>(QStringLiteral("Text2"));
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// The child: the case Dupont chosen in the list and changed through the widgets.
int typeCaseAndWait(const QString &root)
{
    WindowFixture f(root);
    f.settings.write(QStringLiteral("MessageFin"), QStringLiteral("1"));
    f.open();
    f.window->show();
    f.window->activateWindow();
    if (!QTest::qWaitForWindowActive(f.window.get()))
        return 3;
    QComboBox *names = f.fields()->caseNameBox();
    const int dupont = names->findText(QStringLiteral("Dupont"));
    names->setCurrentIndex(dupont);
    emit names->activated(dupont);

    typeInto(f.edit(F::InitialAmount), QStringLiteral("25000,5"));
    typeInto(f.edit(F::JudgmentDate), QStringLiteral("12/05/2022"));
    typeInto(f.edit(F::ApplicationDate), QStringLiteral("20/06/2022"));
    typeInto(f.edit(F::StartDate), QStringLiteral("01/07/2022"));
    typeInto(f.edit(F::EndDate), QStringLiteral("31/03/2025"));
    typeInto(f.edit(F::MajorationRate), QStringLiteral("4,5"));
    QTest::mouseClick(f.widget(F::Capitalisation), Qt::LeftButton);
    QTest::keyClick(f.widget(F::Capitalisation), Qt::Key_Tab);
    PaymentsGrid *grid = f.fields()->paymentsGrid();
    typeCell(grid, 1, 0, QStringLiteral("15/09/2022"));
    typeCell(grid, 1, 1, QStringLiteral("-1234,56"));
    typeCell(grid, 1, 2, QStringLiteral("Virement, n° 42"));
    typeCell(grid, 2, 0, QStringLiteral("03/02/2023"));
    typeCell(grid, 2, 1, QStringLiteral("310"));
    typeCell(grid, 2, 2, QStringLiteral("Frais d'huissier"));
    QApplication::processEvents();

    // The case as the window shows it, for the parent to compare, then the prompts that
    // should not have come.
    for (const QString &line : caseFileLines(f.window->currentCase()))
        std::printf("%s\n", line.toUtf8().constData());
    std::printf("%s\n%s\n", qPrintable(f.verify()), kTyped.constData());
    std::fflush(stdout);
    for (;;)
        ::pause();
}

// Starts the child over `root` and kills it once it has typed; what it printed.
QByteArray typeThenKill(const QString &root)
{
    int output[2];
    if (::pipe(output) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray rootArg = QFile::encodeName(root);
    char *argv[] = {const_cast<char *>(program.constData()), const_cast<char *>("--type-case"),
                    const_cast<char *>(rootArg.constData()), nullptr};
    pid_t child = -1;
    const bool started = posix_spawn(&child, program.constData(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    QByteArray printed;
    char buffer[4096];
    ssize_t n = 0;
    while (started && !printed.endsWith("\n" + kTyped + "\n") && (n = ::read(output[0], buffer, sizeof buffer)) > 0)
        printed.append(buffer, n);
    ::close(output[0]);
    if (started) {
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status))
            printed += "\nthe child ended by itself";
    }
    return printed;
}

void makeFile(const QString &path, const QDateTime &modified)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.flush(); // before the time is set, or the write would stamp it again
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

} // namespace

class TestCrashRecovery : public QObject {
    Q_OBJECT
private slots:
    void typedCaseSurvivesAKill();
    void interruptedSavesClearedAtStartUp();
};

void TestCrashRecovery::typedCaseSurvivesAKill()
{
    WindowFixture f;
    f.settings.write(QStringLiteral("MessageFin"), QStringLiteral("1"));
    QVERIFY(saveCaseFile(f.cases(), QStringLiteral("Dupont.dos"), savedDupont()));

    const QByteArray printed = typeThenKill(f.root);
    QVERIFY2(printed.endsWith("\n" + kTyped + "\n"), printed.constData());
    QStringList shown = QString::fromUtf8(printed).split(QLatin1Char('\n'));
    shown.removeLast(); // after the last line end
    shown.removeLast(); // "typed"
    QVERIFY2(shown.takeLast().isEmpty(), printed.constData()); // no unexpected prompt
    // The typing went through: the fields and both payments are in.
    QCOMPARE(shown.at(2), QStringLiteral("25 000,50"));
    QVERIFY2(shown.contains(QStringLiteral("15/09/2022;-1234,56;Virement. n° 42")), printed.constData());
    QVERIFY2(shown.contains(QStringLiteral("03/02/2023;310;Frais d'huissier")), printed.constData());

    // A new start on the same folders asks, and OUI brings the case back as it was shown.
    {
        QFile copy(QDir(f.cases()).filePath(kWorkingCopyName));
        QVERIFY(copy.open(QIODevice::ReadWrite));
        QVERIFY(copy.setFileTime(QDateTime(QDate(2026, 12, 13), QTime(10, 42)), QFileDevice::FileModificationTime));
    }
    f.prompts.expectQuestion(
        QStringLiteral("Voulez-vous récupérer le dossier en cours « Dupont », saisi le 13/12/2026 à 10:42 ?"), true,
        PromptIcon::None);
    f.open();
    f.window->show();
    QCOMPARE(f.verify(), QString());
    QCOMPARE(caseFileLines(f.window->currentCase()), shown);
    QCOMPARE(f.fields()->caseNameBox()->currentText(), QStringLiteral("Dupont"));
    QCOMPARE(f.window->cases()->currentFileName(), QStringLiteral("Dupont.dos"));

    // Saving goes back to the case's own file, and to no other.
    f.prompts.expectMessage(kCaseSaved, PromptIcon::Information);
    f.window->findChild<QPushButton *>(QStringLiteral("CmdEnregistrer"))->click();
    QCOMPARE(f.verify(), QString());
    QCOMPARE(*readTextLines(f.cases() + QStringLiteral("/Dupont.dos")), shown);
    QStringList caseFiles = QDir(f.cases()).entryList({QStringLiteral("*.dos")}, QDir::Files);
    caseFiles.removeAll(kWorkingCopyName);
    QCOMPARE(caseFiles, QStringList{QStringLiteral("Dupont.dos")});
}

// What saves cut short left in the data and cases folders goes at the next start, unless it
// is young enough to be a save under way; the user's files stay.
void TestCrashRecovery::interruptedSavesClearedAtStartUp()
{
    WindowFixture f;
    saveCaseFile(f.cases(), QStringLiteral("Dupont.dos"), savedDupont());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QStringList stale{f.cases() + "/Dupont.dos.~moratix-kGxRtq", f.cases() + "/~Travail.dos.~moratix-AbCdEf",
                            f.data() + "/Taux.txt.~moratix-QwErTy", f.data() + "/identite.txt.~moratix-ZzYyXx",
                            f.data() + "/Taux0France.txt.~moratix-MnBvCx"};
    const QStringList kept{f.cases() + "/Martin.dos.~moratix-PoIuYt", f.cases() + "/Notes.dos.bak",
                           f.data() + "/Notes.txt", f.data() + "/notes.txt.backup",
                           f.cases() + "/Dupont.dos.ancien", f.cases() + "/Dupont.dos.kGxRtq"};
    for (const QString &path : stale)
        makeFile(path, now.addSecs(-120));
    makeFile(kept[0], now); // a save another copy of the program is making
    for (qsizetype i = 1; i < kept.size(); ++i)
        makeFile(kept[i], now.addSecs(-120));
    f.open();
    QCOMPARE(f.verify(), QString());
    for (const QString &path : stale)
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    for (const QString &path : kept)
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QVERIFY(QFileInfo::exists(f.cases() + "/Dupont.dos"));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--type-case") == 0)
        return typeCaseAndWait(QString::fromLocal8Bit(argv[2]));
    TestCrashRecovery test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_crashrecovery.moc"

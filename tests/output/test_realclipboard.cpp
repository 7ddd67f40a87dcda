// The copied statement as another program on the desktop gets it: run on an X server of its
// own (onownxserver.sh), each form read by a separate process while this one owns the
// clipboard and answers.
#include "window/app/mainwindow.h"
#include "window/output/reportoutput.h"
#include "window/output/statementclipboard.h"
#include "window/widgets/transientnote.h"
#include "core/common/filenames.h"
#include "core/common/settingsstore.h"
#include "core/statement/resultdatabase.h"
#include "core/statement/statementcopy.h"

#include "support/samplestatement.h"
#include "support/scriptedprompts.h"
#include "support/windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace moratix;
using F = CaseField;

namespace {

// What the reader program prints of the clipboard: "html", "text" or "formats". This
// process keeps its event loop running meanwhile, for it owns the clipboard and must answer.
QString readByAnotherProgram(const QString &what)
{
    QProcess reader;
    QSignalSpy finished(&reader, &QProcess::finished);
    reader.start(QStringLiteral(MORATIX_CLIPBOARD_READER), {what});
    if (!finished.wait(20000))
        return QStringLiteral("(the reader did not finish)");
    if (reader.exitCode() != 0)
        return QStringLiteral("(the reader failed: %1)").arg(QString::fromLocal8Bit(reader.readAllStandardError()));
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace

class TestRealClipboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void previewCopyReadByAnotherProgram();
    void menuEntryComputesTheCaseThenCopies();
    void caseRefusedLeavesTheClipboardAlone();
};

void TestRealClipboard::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestRealClipboard::previewCopyReadByAnotherProgram()
{
    QTemporaryDir dir;
    const ResultTables dupont = test::oneYearStatement(QStringLiteral("Dupont & <Fils> =1+1"));
    QVERIFY(writeResultDatabase(dir.filePath(kResultDatabaseFileName), dupont));
    SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
    test::ScriptedPrompts prompts;
    ReportOutputContext context(prompts, settings);
    context.dataFolder = dir.path();
    context.today = test::dmy(QStringLiteral("13/12/2026"));
    const StatementLayout layout = statementLayoutNamed(QStringLiteral("Moratix"));

    const QPointer<QWidget> preview = showReport(layout, OutputMode::Display, context);
    QVERIFY(preview);
    QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("CmdCopier")), Qt::LeftButton);
    QCOMPARE(preview->findChild<TransientNote *>()->text(), kStatementCopied);

    const StatementDocument document = statementDocument(dupont.global, dupont.detail, layout);
    const QStringList formats = readByAnotherProgram(QStringLiteral("formats")).split(QLatin1Char('\n'));
    QVERIFY2(formats.contains(QStringLiteral("text/html")) && formats.contains(QStringLiteral("text/plain")),
             qPrintable(formats.join(QLatin1Char(' '))));
    QCOMPARE(readByAnotherProgram(QStringLiteral("html")), statementAsHtml(document));
    QCOMPARE(readByAnotherProgram(QStringLiteral("text")), statementAsTabbedText(document));
    QCOMPARE(prompts.verify(), QString());
    preview->close();
}

// "Copier le décompte" of the menu bar computes the case as typed, as the output buttons do,
// and what another program reads is that statement.
void TestRealClipboard::menuEntryComputesTheCaseThenCopies()
{
    test::WindowFixture f;
    f.open();
    f.window->show();
    f.fields()->caseNameBox()->setEditText(QStringLiteral("Copie"));
    f.edit(F::InitialAmount)->setText(QStringLiteral("10 000,00"));
    f.edit(F::StartDate)->setText(QStringLiteral("01/01/2023"));
    f.edit(F::EndDate)->setText(QStringLiteral("31/12/2023"));
    auto *entry = f.window->menuBar()->findChild<QAction *>(QStringLiteral("MnuCopier"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Copier le décompte"));
    entry->trigger();
    QCOMPARE(f.verify(), QString());
    QCOMPARE(f.window->menuBar()->findChild<TransientNote *>()->text(), kStatementCopied);

    const std::optional<ResultTables> computed = readResultDatabase(f.data() + QStringLiteral("/Base.db"));
    QVERIFY(computed);
    QVERIFY(computed->global.cumulInterets > 0);
    const QString text = readByAnotherProgram(QStringLiteral("text"));
    QCOMPARE(text, QGuiApplication::clipboard()->text());
    QVERIFY2(text.contains(QStringLiteral("\nDossier : Copie\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\tTotal des intérêts\t") + computed->global.cumulInterets.toFrench()),
             qPrintable(text));
    const QString html = readByAnotherProgram(QStringLiteral("html"));
    QCOMPARE(html, QGuiApplication::clipboard()->mimeData()->html());
    QVERIFY(html.contains(QStringLiteral("<table")));
}

// A case the run refuses copies nothing: the message the output buttons give, and the
// clipboard as it was.
void TestRealClipboard::caseRefusedLeavesTheClipboardAlone()
{
    test::WindowFixture f;
    f.open();
    f.window->show();
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    f.prompts.expectMessage(QStringLiteral("Le montant est obligatoire."), PromptIcon::Exclamation);
    f.window->menuBar()->findChild<QAction *>(QStringLiteral("MnuCopier"))->trigger();
    QCOMPARE(f.verify(), QString());
    QCOMPARE(readByAnotherProgram(QStringLiteral("text")), QStringLiteral("avant"));
    QVERIFY(f.window->menuBar()->findChild<TransientNote *>()->text().isEmpty());
}

QTEST_MAIN(TestRealClipboard)
#include "test_realclipboard.moc"

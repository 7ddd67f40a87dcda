// Printing through a real print queue: the test starts a CUPS scheduler of its own, over a
// configuration in a temporary folder, with one cups-pdf queue, and prints a statement the
// way the window's "Imprimer" does. The page that comes out of the queue is read back.
//
// Skipped, saying why, where the machine cannot run such a scheduler: no cupsd, no cups-pdf
// backend (Debian: cups-daemon, cups-client, printer-driver-cups-pdf), or not run as root,
// since cupsd only runs the cups-pdf backend with root's rights.

#include "window/output/reportoutput.h"
#include "core/statement/resultdatabase.h"
#include "reports/statementreport.h"

#include "core/common/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/samplestatement.h"
#include "support/testvalues.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdlib>
#include <unistd.h>

using namespace moratix;
using moratix::test::ScriptedPrompts;

namespace {

const QString kQueue = QStringLiteral("MoratixPDF");
const QString kBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kDriver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");
// Where cups-pdf puts the jobs of a user it does not know (AnonDirName of cups-pdf.conf).
const QString kAnonymousOutput = QStringLiteral("/var/spool/cups-pdf/ANONYMOUS");

ResultTables durandStatement()
{
    ResultTables t = test::oneYearStatement(QStringLiteral("Durand contre Martin"));
    t.global.nom = QStringLiteral("Cabinet Lefèvre");
    t.global.adresse1 = QStringLiteral("12 rue des Lices");
    return t;
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAll());
}

// The first page in grey at a low resolution, as pdftoppm draws it: one byte a pixel.
struct GreyPage {
    int width = 0, height = 0;
    QByteArray pixels;
};

GreyPage drawnPage(const QString &pdf, const QString &folder)
{
    const QString prefix = QDir(folder).filePath(QFileInfo(pdf).completeBaseName());
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("40"),
                                     QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"), pdf,
                                     prefix});
    QFile f(prefix + QStringLiteral(".pgm"));
    GreyPage page;
    if (!f.open(QIODevice::ReadOnly))
        return page;
    // "P5", width, height, maximum, each after blanks, then the pixels.
    QList<QByteArray> fields;
    QByteArray field;
    while (fields.size() < 4 && !f.atEnd()) {
        char c;
        f.getChar(&c);
        if (QChar::isSpace(uchar(c))) {
            if (!field.isEmpty())
                fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    if (fields.size() < 4 || fields[0] != "P5")
        return page;
    page.width = fields[1].toInt();
    page.height = fields[2].toInt();
    page.pixels = f.readAll();
    return page;
}

// The share of the blocks of 6 by 6 pixels whose mean grey differs by more than a sixth
// of the scale: two rasterisers draw the same letters a pixel apart, a moved or missing
// word changes its blocks.
double differingShare(const GreyPage &a, const GreyPage &b)
{
    if (a.width != b.width || a.height != b.height || a.pixels.size() != qsizetype(a.width) * a.height
        || b.pixels.size() != a.pixels.size() || a.pixels.isEmpty())
        return 1;
    constexpr int kBlock = 6;
    int blocks = 0, differing = 0;
    for (int top = 0; top + kBlock <= a.height; top += kBlock)
        for (int left = 0; left + kBlock <= a.width; left += kBlock) {
            int sumA = 0, sumB = 0;
            for (int y = top; y < top + kBlock; ++y)
                for (int x = left; x < left + kBlock; ++x) {
                    sumA += uchar(a.pixels[y * a.width + x]);
                    sumB += uchar(b.pixels[y * b.width + x]);
                }
            ++blocks;
            if (std::abs(sumA - sumB) > 42 * kBlock * kBlock)
                ++differing;
        }
    return double(differing) / blocks;
}

// The share of the page that is ink, dark enough to be text or rules.
double inkShare(const GreyPage &page)
{
    qsizetype ink = 0;
    for (char c : page.pixels)
        if (uchar(c) < 128)
            ++ink;
    return page.pixels.isEmpty() ? 0 : double(ink) / double(page.pixels.size());
}

bool writeFile(const QString &path, const QString &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

class TestPrintQueue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printedStatementComesOutOfTheQueue();
    void cleanupTestCase();

private:
    QTemporaryDir root_;
    QProcess scheduler_;
    QString socket_;
    QDateTime started_;
};

void TestPrintQueue::initTestCase()
{
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
    const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")});
    if (cupsd.isEmpty() || lpadmin.isEmpty())
        QSKIP("no CUPS scheduler here (Debian: cups-daemon, cups-client)");
    if (!QFileInfo::exists(kBackend) || !QFileInfo::exists(kDriver))
        QSKIP("no cups-pdf queue can be made here (Debian: printer-driver-cups-pdf)");
    if (geteuid() != 0)
        QSKIP("cupsd runs the cups-pdf backend only when started as root");
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the printed page");

    // The scheduler drops to the lp account for its filters, which must reach these folders.
    const QString r = root_.path();
    QFile::setPermissions(r, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                 | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                 | QFileDevice::ExeOther);
    for (const char *folder : {"conf", "spool", "cache", "state", "log"})
        QVERIFY(QDir(r).mkpath(QString::fromLatin1(folder)));
    socket_ = r + QStringLiteral("/cups.sock");
    QVERIFY(writeFile(r + QStringLiteral("/conf/cupsd.conf"),
                      QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n")
                          .arg(socket_)));
    QVERIFY(writeFile(r + QStringLiteral("/conf/cups-files.conf"),
                      QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                     "StateDir %1/state\nTempDir %1/spool\nErrorLog %1/log/error_log\n"
                                     "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                                     "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                     "SystemGroup root\nUser lp\nGroup lp\n")
                          .arg(r)));
    for (const char *folder : {"spool", "cache", "state", "log", "conf"})
        QFile::setPermissions(r + QLatin1Char('/') + QLatin1String(folder),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                  | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                  | QFileDevice::ExeOther);

    scheduler_.setProcessChannelMode(QProcess::MergedChannels);
    scheduler_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), r + QStringLiteral("/conf/cupsd.conf"),
                             QStringLiteral("-s"), r + QStringLiteral("/conf/cups-files.conf")});
    QVERIFY2(scheduler_.waitForStarted(10000), qPrintable(scheduler_.errorString()));
    // The scheduler is ready once its socket answers.
    QString added;
    for (QDeadlineTimer deadline(30000); !deadline.hasExpired(); QThread::msleep(200)) {
        QProcess admin;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), socket_);
        admin.setProcessEnvironment(env);
        admin.setProcessChannelMode(QProcess::MergedChannels);
        admin.start(lpadmin, {QStringLiteral("-p"), kQueue, QStringLiteral("-E"), QStringLiteral("-v"),
                              QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), kDriver});
        admin.waitForFinished(30000);
        added = QString::fromUtf8(admin.readAll());
        if (admin.exitStatus() == QProcess::NormalExit && admin.exitCode() == 0)
            break;
        added += QStringLiteral(" (exit %1)").arg(admin.exitCode());
        if (scheduler_.state() != QProcess::Running)
            QFAIL(qPrintable(QStringLiteral("cupsd stopped: ") + QString::fromUtf8(scheduler_.readAll())));
    }
    QVERIFY2(!added.contains(QStringLiteral("(exit")), qPrintable(added));

    // This process, and the print support it loads, talk to that scheduler only; a user
    // name cups-pdf does not know sends the job to its anonymous folder.
    qputenv("CUPS_SERVER", socket_.toLocal8Bit());
    qputenv("CUPS_USER", "moratix-test-printing");
    started_ = QDateTime::currentDateTime().addSecs(-2);
}

void TestPrintQueue::printedStatementComesOutOfTheQueue()
{
    QTemporaryDir data;
    SettingsStore settings(data.filePath(QStringLiteral("settings.ini")));
    settings.write(QStringLiteral("ImprimantePapier"), kQueue);
    ScriptedPrompts prompts;
    QVERIFY(writeResultDatabase(data.filePath(kResultDatabaseFileName), durandStatement()));
    ReportOutputContext context(prompts, settings);
    context.dataFolder = data.path();
    context.today = test::dmy("13/12/2026");

    QVERIFY(!showReport(statementLayoutNamed(QStringLiteral("Moratix4")), OutputMode::Print, context));
    QCOMPARE(prompts.verify(), QString());

    // The job goes through the queue's filters and its backend at their own pace.
    QString printed;
    for (QDeadlineTimer deadline(120000); printed.isEmpty() && !deadline.hasExpired(); QThread::msleep(250)) {
        const QFileInfoList pdfs = QDir(kAnonymousOutput).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files,
                                                                        QDir::Time);
        for (const QFileInfo &pdf : pdfs)
            if (pdf.lastModified() >= started_ && pdf.fileName().contains(QStringLiteral("Durand")))
                printed = pdf.filePath();
    }
    QVERIFY2(!printed.isEmpty(), qPrintable(QStringLiteral("nothing came out in ") + kAnonymousOutput));
    // Once whole: cups-pdf writes the file, then hands it over.
    QString info;
    for (QDeadlineTimer deadline(30000); !deadline.hasExpired(); QThread::msleep(250)) {
        info = run(QStringLiteral("pdfinfo"), {printed});
        if (info.contains(QStringLiteral("Page size:")))
            break;
    }
    QTemporaryDir pictures;
    const GreyPage out = drawnPage(printed, pictures.path());
    QFile::remove(printed);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));

    // The queue's PDF holds pictures of letters rather than text, so the page is compared,
    // drawn, with the same statement written straight to a PDF: the same page, whole and
    // in place, up to the odd pixel of another rasteriser.
    const QString direct = pictures.filePath(QStringLiteral("direct.pdf"));
    QVERIFY(writeStatementPdf(direct, durandStatement(), statementLayoutNamed(QStringLiteral("Moratix4")), test::dmy("13/12/2026")));
    const GreyPage expected = drawnPage(direct, pictures.path());
    QVERIFY(inkShare(expected) > 0.01);
    QVERIFY2(inkShare(out) > 0.5 * inkShare(expected),
             qPrintable(QStringLiteral("ink %1 against %2").arg(inkShare(out)).arg(inkShare(expected))));
    // For a look at both: MORATIX_SCREENSHOTS=folder keeps them.
    const QString shots = qEnvironmentVariable("MORATIX_SCREENSHOTS");
    if (!shots.isEmpty())
        for (const QString &name : QDir(pictures.path()).entryList({QStringLiteral("*.pgm")}))
            QFile::copy(pictures.filePath(name), QDir(shots).filePath(name));
    const double differing = differingShare(out, expected);
    QVERIFY2(differing < 0.01, qPrintable(QStringLiteral("%1 % of the page differs").arg(100 * differing)));
}

void TestPrintQueue::cleanupTestCase()
{
    if (scheduler_.state() == QProcess::Running) {
        scheduler_.terminate();
        if (!scheduler_.waitForFinished(10000))
            scheduler_.kill();
    }
}

QTEST_MAIN(TestPrintQueue)
#include "test_printqueue.moc"

// Saves killed at random moments: every file must be found whole, old or new, and what an
// interrupted save leaves behind must neither pass for a case or a table nor stay for good.

#include "namedtemporaries.h"
#include "savedcontents.h"

#include "core/casefiles/casefolder.h"
#include "core/common/interruptedsaves.h"
#include "core/rates/ratecatalogue.h"
#include "core/rates/ratetablefiles.h"
#include "support/filebytes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace moratix;
using namespace moratix::test;

namespace {

constexpr int kKillsPerRun = 100; // per kind and kind of temporary file: 200 per kind

// The worker, talked to through two pipes.
class Worker {
public:
    Worker(SavedKind kind, const QString &folder, bool named)
    {
        int toWorker[2], fromWorker[2];
        if (::pipe(toWorker) != 0 || ::pipe(fromWorker) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toWorker[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromWorker[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, toWorker[1]);
        posix_spawn_file_actions_addclose(&actions, fromWorker[0]);
        const QByteArray program(MORATIX_SAVE_WORKER);
        const QByteArray kindArg = kindName(kind).toLocal8Bit();
        const QByteArray folderArg = QFile::encodeName(folder);
        char *argv[] = {const_cast<char *>(program.constData()), const_cast<char *>(kindArg.constData()),
                        const_cast<char *>(folderArg.constData()), const_cast<char *>(named ? "named" : "unnamed"),
                        nullptr};
        if (posix_spawn(&pid_, program.constData(), &actions, nullptr, argv, environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toWorker[0]);
        ::close(fromWorker[1]);
        requests_ = ::fdopen(toWorker[1], "w");
        answers_ = ::fdopen(fromWorker[0], "r");
    }
    ~Worker()
    {
        if (requests_)
            std::fclose(requests_); // the worker ends at the end of its input
        if (answers_)
            std::fclose(answers_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }

    // A child of the worker saves content `first`, then the other, and so on, and is killed
    // after `nanoseconds`. The answer: "killed" when it was still saving, as it must be.
    QByteArray saveAndKillAfter(qint64 nanoseconds, int first)
    {
        if (pid_ <= 0 || !requests_ || !answers_)
            return "no worker";
        std::fprintf(requests_, "%lld %d\n", static_cast<long long>(nanoseconds), first);
        std::fflush(requests_);
        char line[64] = {};
        if (!std::fgets(line, sizeof line, answers_))
            return "no answer";
        return QByteArray(line).trimmed();
    }

private:
    pid_t pid_ = -1;
    std::FILE *requests_ = nullptr;
    std::FILE *answers_ = nullptr;
};

// From a microsecond to `longest`, evenly spread over the orders of magnitude: kills land at
// the very start of a save, in its middle, between two files and after several saves.
qint64 randomDelay(QRandomGenerator &random, qint64 longest)
{
    const double orders = std::log10(double(longest) / 1000.0);
    return static_cast<qint64>(std::pow(10.0, random.bounded(orders)) * 1000.0);
}

// How long one round of saves of the kind takes here, in nanoseconds: the delays are scaled
// on it, since syncing a file to the disk takes from microseconds to milliseconds from one
// machine to another.
qint64 roundDuration(SavedKind kind, const QString &folder)
{
    QElapsedTimer timer;
    std::vector<qint64> times;
    for (int which : {0, 1, 0}) {
        timer.start();
        saveContent(kind, folder, which);
        times.push_back(timer.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    return times[1];
}

quint32 seed()
{
    const QByteArray fixed = qgetenv("MORATIX_FAULT_SEED");
    static const quint32 value = fixed.isEmpty() ? QRandomGenerator::system()->generate() : fixed.toUInt();
    return value;
}

QString listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name).join(QStringLiteral(", "));
}

} // namespace

class TestKillDuringSave : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void killedSavesLeaveOldOrNew_data();
    void killedSavesLeaveOldOrNew();
    void removalSparesEverythingElse();
};

void TestKillDuringSave::initTestCase()
{
    qInfo("seed %u (MORATIX_FAULT_SEED=%u repeats this run)", seed(), seed());
}

void TestKillDuringSave::killedSavesLeaveOldOrNew_data()
{
    QTest::addColumn<int>("kindIndex");
    QTest::addColumn<bool>("named");
    for (SavedKind kind : {SavedKind::Case, SavedKind::RateTable, SavedKind::Identity}) {
        const QByteArray name = kindName(kind).toLatin1();
        QTest::newRow(name + ", unnamed temporaries") << int(kind) << false;
        if (canRefuseUnnamedTemporaryFiles())
            QTest::newRow(name + ", named temporaries") << int(kind) << true;
    }
}

void TestKillDuringSave::killedSavesLeaveOldOrNew()
{
    QFETCH(int, kindIndex);
    QFETCH(bool, named);
    const auto kind = SavedKind(kindIndex);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("saved"));
    const QStringList files = filesSavedBy(kind);
    // The two contents each file may hold, as the program writes them.
    QHash<QString, QByteArray> before, after;
    for (int which : {0, 1}) {
        const QString reference = dir.filePath(QStringLiteral("reference%1").arg(which));
        QVERIFY(QDir().mkpath(reference));
        QVERIFY(saveContent(kind, reference, which));
        for (const QString &file : files)
            (which == 0 ? before : after)[file] = bytesOf(reference + QLatin1Char('/') + file);
    }
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(saveContent(kind, folder, 0));
    refuseUnnamedTemporaryFiles(named);
    qint64 longest = std::max<qint64>(3 * roundDuration(kind, folder), 1000000);
    refuseUnnamedTemporaryFiles(false);

    QRandomGenerator random(seed() ^ qHash(QTest::currentDataTag()));
    QElapsedTimer timer;
    timer.start();
    QHash<QString, int> changed;
    Worker worker(kind, folder, named);
    int unchangedInARow = 0;
    int kills = 0;
    // A busy machine (a sanitized build, other tests beside) can make the saves of the
    // worker much slower than the one timed here: the kills would all land before the
    // first save is through. The delays then grow, and the run goes on until some kills
    // have come after it.
    for (int kill = 1; kill <= kKillsPerRun || (changed[files.first()] == 0 && kill <= 4 * kKillsPerRun); ++kill) {
        kills = kill;
        if (unchangedInARow >= (kill <= kKillsPerRun ? 40 : 10) && longest < 4000000000LL) {
            longest *= 2;
            unchangedInARow = 0;
        }
        QHash<QString, QByteArray> previous;
        for (const QString &file : files)
            previous[file] = bytesOf(folder + QLatin1Char('/') + file);
        // The first save always changes the first file.
        const int first = previous[files.first()] == before[files.first()] ? 1 : 0;
        QCOMPARE(worker.saveAndKillAfter(randomDelay(random, longest), first), QByteArray("killed"));
        const QString where = QStringLiteral("kill %1, seed %2: %3").arg(kill).arg(seed()).arg(listing(folder));
        for (const QString &file : files) {
            const QByteArray found = bytesOf(folder + QLatin1Char('/') + file);
            QVERIFY2(found == before[file] || found == after[file],
                     qPrintable(QStringLiteral("%1 is neither the old nor the new file (%2 bytes) after %3")
                                    .arg(file).arg(found.size()).arg(where)));
            changed[file] += found != previous[file] ? 1 : 0;
        }
        unchangedInARow = bytesOf(folder + QLatin1Char('/') + files.first()) == previous[files.first()]
            ? unchangedInARow + 1 : 0;
        // Whatever the kill left behind is no case and no table.
        if (kind == SavedKind::Case) {
            const std::vector<CaseEntry> cases = listCases(folder);
            QVERIFY2(cases.size() == 1 && cases[0].fileName == QLatin1String("Dupont.dos"), qPrintable(where));
        } else if (kind == SavedKind::RateTable) {
            const std::vector<RateCatalogueEntry> tables = rateCatalogue(folder);
            QVERIFY2(tables.size() == 1 && tables[0].fileName == kFranceTableFileName, qPrintable(where));
        }
    }
    const qint64 elapsed = timer.elapsed();

    // The kills fell before and after the end of the first save.
    const int firstChanged = changed[files.first()];
    QVERIFY2(firstChanged > 0 && firstChanged < kills,
             qPrintable(QStringLiteral("%1 changed by %2 of %3 kills").arg(files.first()).arg(firstChanged).arg(kills)));

    // What the interrupted saves left piles up, kill after kill, until the start-up removes
    // it, and nothing else.
    const QString extension = kind == SavedKind::Case ? QStringLiteral(".dos") : QStringLiteral(".txt");
    const int removed = removeInterruptedSaves(folder, extension, QDateTime::currentDateTimeUtc().addSecs(1));
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), [&] {
        QStringList sorted = files;
        sorted.sort();
        return sorted;
    }());
    for (const QString &file : files)
        QVERIFY(bytesOf(folder + QLatin1Char('/') + file) == before[file]
                || bytesOf(folder + QLatin1Char('/') + file) == after[file]);
    qInfo("%d kills within %.1f ms at most of the start, in %lld ms; files changed by the kills' saves: %s; "
          "%d temporaries left behind, all removed",
          kills, longest / 1e6, elapsed,
          qPrintable([&] {
              QStringList parts;
              for (const QString &file : files)
                  parts << QStringLiteral("%1 %2 times").arg(file).arg(changed[file]);
              return parts.join(QStringLiteral(", "));
          }()),
          removed);
}

// Only our own temporaries go, and only once they are old enough not to belong to a save
// under way.
void TestKillDuringSave::removalSparesEverythingElse()
{
    QTemporaryDir dir;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto make = [&](const QString &name, qint64 ageSeconds) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush(); // before the time is set, or the write would stamp it again
        QVERIFY(file.setFileTime(now.addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    };
    // A user's own copies, whatever their shape (six letters after the name included), a
    // temporary of another extension, and one young enough to be a save under way.
    const QStringList kept{"Dupont.dos", "Temp.dos", "Dupont.dos.bak", "Dupont.dos.Ab3def", "Dupont.dos.AbCdEfG",
                           "Notes.txt.AbCdEf", "Dupont.dos.AbCdEf.old", "Dupont.dos.ancien", "Dupont.dos.kGxRtq",
                           "Dupont.dos.~moratix-AbCdEf.old", "Notes.txt.~moratix-AbCdEf",
                           "Martin.dos.~moratix-QwErTy"};
    for (const QString &name : kept)
        make(name, 3600);
    make(QStringLiteral("Martin.dos.~moratix-QwErTy"), 10); // a save another copy of the program is making
    make(QStringLiteral("Dupont.dos.~moratix-kGxRtq"), 3600);
    make(QStringLiteral("~Travail.dos.~moratix-AAAA12"), 120);
    QCOMPARE(removeInterruptedSaves(dir.path(), QStringLiteral(".dos"), now.addSecs(-60)), 2);
    QStringList sorted = kept;
    sorted.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), sorted);
}

QTEST_GUILESS_MAIN(TestKillDuringSave)
#include "test_killduringsave.moc"

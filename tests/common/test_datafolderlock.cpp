/*
 * Checks the lock a program takes on its data folder. A second acquire on a folder already held,
 * even when the path is spelled differently, returns HeldElsewhere and makes the first holder emit
 * secondStartRefused. A different folder, or the same one after the first lock is destroyed, gives
 * Held. A lock file whose first line names a process that has ended is taken over. The refusal
 * message for each refused outcome is checked word for word.
 */
#include "core/common/datafolderlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace moratix;
using Outcome = DataFolderLock::Outcome;

class TestDataFolderLock : public QObject {
    Q_OBJECT
private slots:
    void secondStartOnTheSameFolder_data();
    void secondStartOnTheSameFolder();
    void lockLeftByACrashIsTakenOver();
    void refusalMessages_data();
    void refusalMessages();
};

void TestDataFolderLock::secondStartOnTheSameFolder_data()
{
    QTest::addColumn<QString>("secondFolder");
    QTest::addColumn<bool>("firstClosedBefore");
    QTest::addColumn<int>("expected");
    QTest::newRow("same folder: refused, first brought forward") << "data" << false << int(Outcome::HeldElsewhere);
    // The ".." and "." steps lead back to the same folder, so the lock must treat this spelling as
    // the folder already held and not as a new one.
    QTest::newRow("same folder by another path: refused") << "data/../data/." << false << int(Outcome::HeldElsewhere);
    QTest::newRow("another folder: allowed") << "other" << false << int(Outcome::Held);
    QTest::newRow("same folder once the first is closed: allowed") << "data" << true << int(Outcome::Held);
}

void TestDataFolderLock::secondStartOnTheSameFolder()
{
    QFETCH(QString, secondFolder);
    QFETCH(bool, firstClosedBefore);
    QFETCH(int, expected);
    QTemporaryDir root;
    auto first = std::make_unique<DataFolderLock>(root.filePath(QStringLiteral("data")));
    QCOMPARE(first->acquire(), Outcome::Held);
    QSignalSpy broughtForward(first.get(), &DataFolderLock::secondStartRefused);
    // Destroying the first lock frees the folder before the second tries it. It also leaves
    // `first` null, so the signal count check below is skipped for this row.
    if (firstClosedBefore)
        first.reset();
    DataFolderLock second(root.filePath(secondFolder));
    QCOMPARE(int(second.acquire()), expected);
    // wait() runs the event loop until the signal comes or its timeout ends, so the test also
    // passes when the first holder is told after acquire() has returned.
    if (expected == int(Outcome::HeldElsewhere))
        QVERIFY(broughtForward.wait());
    else if (first)
        QCOMPARE(broughtForward.count(), 0);
}

// The lock of a program that ended without closing (killed, a power cut) names a process
// that no longer runs.
void TestDataFolderLock::lockLeftByACrashIsTakenOver()
{
    QTemporaryDir root;
    const QString lockPath = root.filePath(kLockFileName);
    QByteArray leftBehind;
    {
        DataFolderLock held(root.path());
        QCOMPARE(held.acquire(), Outcome::Held);
        QFile file(lockPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        leftBehind = file.readAll();
    }
    // Starting and waiting for a trivial command yields the id of a process that is known to have
    // ended.
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    QVERIFY(ended.waitForStarted());
    const QByteArray deadPid = QByteArray::number(ended.processId());
    QVERIFY(ended.waitForFinished());
    // Overwrites everything before the first newline with the ended process's id and keeps the
    // rest of the lock's content. The test takes the first line to be the holder's process id.
    leftBehind.replace(0, leftBehind.indexOf('\n'), deadPid);
    QFile file(lockPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(leftBehind);
    file.close();

    DataFolderLock next(root.path());
    QCOMPARE(next.acquire(), Outcome::Held);
    // A third acquire that is refused shows that the takeover left a live lock behind, and not
    // just a lucky Held.
    DataFolderLock third(root.path());
    QCOMPARE(third.acquire(), Outcome::HeldElsewhere);
}

void TestDataFolderLock::refusalMessages_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    QTest::newRow("brought forward")
        << int(Outcome::HeldElsewhere)
        << "Le programme est déjà ouvert sur le dossier de données /srv/cabinet. "
           "Sa fenêtre a été mise au premier plan.";
    QTest::newRow("could not be reached")
        << int(Outcome::HeldElsewhereSilent)
        << "Le programme est déjà ouvert sur le dossier de données /srv/cabinet. "
           "Veuillez utiliser la fenêtre déjà ouverte.";
}

void TestDataFolderLock::refusalMessages()
{
    QFETCH(int, outcome);
    QFETCH(QString, message);
    // The folder given here is the one each expected message names.
    QCOMPARE(secondStartMessage(Outcome(outcome), QStringLiteral("/srv/cabinet")), message);
}

QTEST_GUILESS_MAIN(TestDataFolderLock)
#include "test_datafolderlock.moc"

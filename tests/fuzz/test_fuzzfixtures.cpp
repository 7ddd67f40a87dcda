// Every input a fuzzer found a fault with, kept under tests/data/fuzz/TARGET/, fed again to
// the same fuzz entry in the ordinary build: it must neither crash nor break a property.

#include "fuzzentries.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace moratix::fuzz;

class TestFuzzFixtures : public QObject {
    Q_OBJECT
private slots:
    void keptInputs_data();
    void keptInputs();
};

void TestFuzzFixtures::keptInputs_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("path");
    const std::vector<FuzzTarget> &targets = fuzzTargets();
    for (int t = 0; t < static_cast<int>(targets.size()); ++t) {
        const QDir folder(QStringLiteral(MORATIX_TEST_DATA "/fuzz/") + QLatin1String(targets[t].name));
        for (const QString &file : folder.entryList(QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(QLatin1String(targets[t].name) + QLatin1Char('/') + file))
                << t << folder.filePath(file);
    }
}

void TestFuzzFixtures::keptInputs()
{
    QFETCH(int, target);
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = file.readAll();
    const QString broken =
        fuzzTargets()[target].entry(reinterpret_cast<const uint8_t *>(bytes.constData()), bytes.size());
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

QTEST_GUILESS_MAIN(TestFuzzFixtures)
#include "test_fuzzfixtures.moc"

// The facts of each kind of rate table, one row per kind: a row of the table of facts
// copied from another and half edited, or put in another place than its kind, shows here.
#include "core/calc/ratetablekind.h"
#include "core/calc/templatechoice.h"
#include "core/casefiles/ratetablename.h"
#include "support/testvalues.h"

#include <QSet>
#include <QtTest>

using namespace moratix;

Q_DECLARE_METATYPE(moratix::RateTableKind)

class TestRateTableKind : public QObject {
    Q_OBJECT
private slots:
    void facts_data();
    void facts();
    void fixedKindsAreDistinct();
    void storedNumbersNameOneKind_data();
    void storedNumbersNameOneKind();
};

namespace {

const std::vector<RateCatalogueEntry> kOwnTables{{2, QStringLiteral("Suisse"), QStringLiteral("Taux2Suisse.txt")}};

} // namespace

void TestRateTableKind::facts_data()
{
    QTest::addColumn<RateTableKind>("kind");
    QTest::addColumn<int>("country");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("halfYears");
    QTest::addColumn<QString>("layout");     // without, with L211-18
    QTest::addColumn<QString>("fileName");

    QTest::newRow("individuals") << RateTableKind::individuals() << 0 << 2 << "particuliers"
                                 << "Taux de l'intérêt légal (particuliers)" << true << "Moratix Moratix4"
                                 << "FrancePart.txt";
    QTest::newRow("professionals") << RateTableKind::professionals() << 0 << 1 << "professionnels"
                                   << "Taux de l'intérêt légal (professionnels)" << true << "Moratix Moratix4"
                                   << "FrancePro.txt";
    QTest::newRow("ECB") << RateTableKind::ecb() << 0 << 3 << "bce" << "Taux de refinancement de la BCE" << false
                         << "Moratix3 Moratix4" << "FranceBCE.txt";
    QTest::newRow("Banque de France") << RateTableKind::banqueDeFrance() << 0 << 4 << "bdf"
                                      << "Taux du prêt marginal de la Banque de France" << false
                                      << "Moratix3 Moratix4" << "FranceBdF.txt";
    QTest::newRow("Belgium") << RateTableKind::belgium() << 1 << 0 << "belgique" << "Taux de l'intérêt légal belge"
                             << false << "Moratix2 Moratix2" << "Taux1Belgique.txt";
    QTest::newRow("own table") << *RateTableKind::ownTable(2) << 2 << 0 << "Taux2Suisse.txt" << "Suisse" << false
                               << "Moratix3 Moratix3" << "";
}

void TestRateTableKind::facts()
{
    QFETCH(RateTableKind, kind);
    QFETCH(int, country);
    QFETCH(int, choice);
    QFETCH(QString, json);
    QFETCH(QString, title);
    QFETCH(bool, halfYears);
    QFETCH(QString, layout);
    QFETCH(QString, fileName);

    QCOMPARE(kind.storedCountryIndex(), country);
    QCOMPARE(kind.storedRateChoice(), choice);
    QCOMPARE(RateTableKind::fromStored(country, choice), std::optional<RateTableKind>(kind));
    QCOMPARE(rateTableName(kind, kOwnTables), json);
    QCOMPARE(rateTableFromName(json, kOwnTables), std::optional<RateTableKind>(kind));
    QCOMPARE(kind.title(QStringLiteral("Suisse")), title);
    QCOMPARE(kind.dating(false) == RateTableDating::HalfYears, halfYears);
    QCOMPARE(kind.dating(true), RateTableDating::HalfYears);
    QCOMPARE(storedLayoutName(chooseReportTemplate(kind, false, true)) + QLatin1Char(' ')
                 + storedLayoutName(chooseReportTemplate(kind, true, true)),
             layout);
    QCOMPARE(kind.fileName(), fileName);
}

// No two kinds share their stored numbers, their JSON name or their file. The five are
// those of facts_data: a kind added to the table of facts is to have its row there too.
void TestRateTableKind::fixedKindsAreDistinct()
{
    const std::vector<RateTableKind> &fixed = RateTableKind::fixedKinds();
    QCOMPARE(static_cast<int>(fixed.size()), 5);
    QSet<QString> stored, names, files;
    for (const RateTableKind &kind : fixed) {
        stored.insert(QStringLiteral("%1/%2").arg(kind.storedCountryIndex()).arg(kind.storedRateChoice()));
        names.insert(kind.jsonName());
        files.insert(kind.fileName());
    }
    QCOMPARE(stored.size(), 5);
    QCOMPARE(names.size(), 5);
    QCOMPARE(files.size(), 5);
}

void TestRateTableKind::storedNumbersNameOneKind_data()
{
    QTest::addColumn<int>("country");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("kind"); // the stored numbers of the kind read, "" for none

    QTest::newRow("France takes only its variants' choices") << 0 << 0 << "";
    QTest::newRow("France, choice 5") << 0 << 5 << "";
    QTest::newRow("Belgium whatever the choice saved with") << 1 << 3 << "1/0";
    QTest::newRow("an own table whatever the choice") << 12 << 1 << "12/0";
    QTest::newRow("a negative country") << -1 << 0 << "";
}

// A case file, the settings or an older program may hold numbers no table has.
void TestRateTableKind::storedNumbersNameOneKind()
{
    QFETCH(int, country);
    QFETCH(int, choice);
    QFETCH(QString, kind);
    const std::optional<RateTableKind> read = RateTableKind::fromStored(country, choice);
    QCOMPARE(read ? QStringLiteral("%1/%2").arg(read->storedCountryIndex()).arg(read->storedRateChoice()) : QString(),
             kind);
}

QTEST_GUILESS_MAIN(TestRateTableKind)
#include "test_ratetablekind.moc"

/*
 * Builds the fixed inputs the benchmarks share: the individuals' rate table from the shipped rates
 * folder, a typical and a largest case, a reproducible folder of varied cases, a synthetic long
 * statement and the engine input for a case. Cases carry amounts and dates as French-formatted
 * text, while the statement is built directly as result tables. Each builder returns the same data
 * on every call.
 */
#include "benchcases.h"

#include "core/calc/calculationrun.h"
#include "core/common/textfile.h"

#include <algorithm>
#include <random>

namespace moratix::bench {

RateTable individualsTable()
{
    // The file is read on each call, so callers load it once outside their timed loop.
    return parseRateTable(readTextLines(QStringLiteral(MORATIX_SHIPPED_RATES "/FrancePart.txt")).value());
}

CaseData typicalCase()
{
    CaseData c;
    c.name = QStringLiteral("Typique");
    c.initialAmount = QStringLiteral("25 000,00");
    c.judgmentDate = QStringLiteral("15/03/2020");
    c.startDate = QStringLiteral("01/01/2019");
    c.endDate = QStringLiteral("31/12/2023");
    c.majorationRate = QStringLiteral("5,00");
    c.majorationDate = QStringLiteral("16/05/2020");
    c.anatocisme = true;
    c.affectation = true;
    c.tableKind = RateTableKind::individuals();
    for (int month = 0; month < 12; ++month)
        c.payments.push_back({Date::fromYmd(2019 + month / 3, 1 + (month % 3) * 4, 10), Decimal(-800), QString()});
    return c;
}

CaseData largestCase()
{
    CaseData c = typicalCase();
    c.name = QStringLiteral("Maximal");
    c.startDate = QStringLiteral("01/01/1990");
    c.endDate = QStringLiteral("31/12/2069");
    c.judgmentDate = QStringLiteral("15/03/1991");
    c.majorationDate = QStringLiteral("16/05/1991");
    c.initialAmount = QStringLiteral("1 000 000,00");
    c.payments.clear();
    // One entry a month from January 1990; the day 1+(i*7)%28 stays within 1–28, so it is valid in
    // every month, e.g. i=13 gives 8 February 1991. Every tenth entry is a positive 150 "Frais"
    // charge, the rest are -900.
    for (int i = 0; i < kMaxPayments; ++i)
        c.payments.push_back({Date::fromYmd(1990 + i / 12, 1 + i % 12, 1 + (i * 7) % 28), i % 10 == 0 ? Decimal(150) : Decimal(-900),
                              i % 10 == 0 ? QStringLiteral("Frais") : QString()});
    return c;
}

std::vector<CaseData> variedCases(int count)
{
    // A fixed seed: every run of the benchmark computes the same folder.
    std::mt19937 random(20261213);
    // Each draw is inclusive at both ends and takes from the one generator, so every case depends
    // on the order of all earlier draws; adding or moving a draw changes the cases after it.
    auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const Date first = Date::fromYmd(2010, 1, 1);
    const Date last = Date::fromYmd(2026, 12, 31);
    const RateTableKind tables[] = {RateTableKind::individuals(), RateTableKind::professionals(), RateTableKind::ecb()};
    std::vector<CaseData> cases;
    for (int i = 0; i < count; ++i) {
        CaseData c;
        c.name = QStringLiteral("Dossier %1").arg(i + 1);
        // The amount is built in cents, e.g. draws of 1234 and 56 give 123456 at scale 2, that is
        // 1234.56, then written in French form.
        c.initialAmount = Decimal::fromScaled(between(500, 500000) * 100LL + between(0, 99), 2).toFrench();
        // The start leaves at least 60 days before last, so min() never cuts the period below 60
        // days.
        const Date start = first.plusDays(between(0, daysBetween(first, last) - 60));
        const Date end = std::min(last, start.plusDays(between(60, 6 * 365)));
        c.startDate = formatDate(start);
        c.endDate = formatDate(end);
        c.tableKind = tables[i % 3];
        // ECB cases never get a judgment; the other kinds get one about one time in three.
        if (c.tableKind != RateTableKind::ecb() && between(0, 2) == 0) {
            c.judgmentDate = formatDate(start.plusDays(between(0, daysBetween(start, end))));
            c.majorationRate = QStringLiteral("5,00");
            // The majoration date is two months after the judgment plus one day, e.g. 15/03/2020
            // gives 16/05/2020, as in the typical case.
            c.majorationDate = formatDate(addMonths(*parseDate(c.judgmentDate), 2).plusDays(1));
        }
        c.anatocisme = between(0, 3) == 0;
        c.affectation = between(0, 1) == 0;
        const int payments = between(0, 6);
        for (int p = 0; p < payments; ++p) {
            // Payment dates fall from the day after start to end, drawn independently, so they may
            // repeat and are not sorted; one in ten is a positive charge of 30–400, the rest are
            // negative, from 100 to 20,000.
            const Date on = start.plusDays(between(1, daysBetween(start, end)));
            const bool charge = between(0, 9) == 0;
            c.payments.push_back({on, charge ? Decimal(between(30, 400)) : Decimal(-between(100, 20000)),
                                  charge ? QStringLiteral("Frais") : QStringLiteral("Versement")});
        }
        cases.push_back(c);
    }
    return cases;
}

// A long day-by-day statement: interest stretches with payments in between.
ResultTables longStatement(int lines)
{
    ResultTables t;
    GlobalRow &g = t.global;
    g.nom = QStringLiteral("Cabinet Lefèvre");
    g.adresse1 = QStringLiteral("12 rue des Lices");
    g.ville = QStringLiteral("49100 Angers");
    g.nomDossier = QStringLiteral("Durand c/ Martin");
    g.montant = Decimal(25000);
    g.dateDebutCalcul = QStringLiteral("01/01/2015");
    g.dateEcheance = QStringLiteral("31/12/2020");
    g.anatocisme = QStringLiteral("Oui");
    g.affectation = QStringLiteral("Non");

    Date day = Date::fromYmd(2015, 1, 1);
    Decimal cumul;
    for (int i = 0; i < lines; ++i) {
        DetailRow d;
        d.dateDebut = day;
        // Every tenth line (i%10 == 9) is a -150 payment without end date; the others are one-day
        // interest lines of 2.89, so 2,000 lines give 1,800 interest lines and a cumul of
        // 5,202.00.
        if (i % 10 == 9) {
            d.libelle = QStringLiteral("Versement");
            d.montant = Decimal(-150);
            d.typeInfo = 4;
        } else {
            d.dateFin = day;
            d.libelle = QStringLiteral("Intérêts");
            d.jours = 1;
            d.montant = Decimal(25000);
            d.taux = Decimal("4.22");
            d.interets = Decimal("2.89");
            cumul += d.interets;
            d.cumulInterets = cumul;
            d.typeInfo = 5;
        }
        t.detail.push_back(d);
        day = day.plusDays(1);
    }
    g.cumulInterets = cumul;
    g.solde = Decimal(25000) + cumul;
    return t;
}

CalculationInput inputOf(const CaseData &c)
{
    RunSettings settings;
    // The only run setting changed from a default-constructed RunSettings before snapshotInput
    // builds the input.
    settings.capitaliserRule = 1;
    return snapshotInput(c, settings);
}

} // namespace moratix::bench

#include "output/spreadsheetexport.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace moratix;

namespace {

// A long day-by-day statement: interest stretches with payments in between.
ResultTables longStatement(int lines)
{
    ResultTables t;
    GlobalRow &g = t.global;
    g.nom = QStringLiteral("Cabinet Lefèvre");
    g.adresse1 = QStringLiteral("12 rue des Lices");
    g.ville = QStringLiteral("49100 Angers");
    g.nomDossier = QStringLiteral("Durand c/ Martin");
    g.montant = 25000.0;
    g.dateDebutCalcul = QStringLiteral("01/01/2015");
    g.dateEcheance = QStringLiteral("31/12/2020");
    g.anatocisme = QStringLiteral("Oui");
    g.affectation = QStringLiteral("Non");

    Date day = Date::fromYmd(2015, 1, 1);
    double cumul = 0.0;
    for (int i = 0; i < lines; ++i) {
        DetailRow d;
        d.dateDebut = day;
        if (i % 10 == 9) {
            d.libelle = QStringLiteral("Versement");
            d.montant = -150.0;
        } else {
            d.dateFin = day;
            d.libelle = QStringLiteral("Intérêts");
            d.jours = 1;
            d.montant = 25000.0;
            d.taux = 4.22f;
            d.interets = 2.89;
            cumul += d.interets;
            d.cumulInterets = cumul;
        }
        t.detail.push_back(d);
        day = day.plusDays(1);
    }
    g.cumulInterets = cumul;
    g.solde = 25000.0 + cumul;
    return t;
}

// Target: under 300 ms.
void BM_WriteWorkbook2000Lines(benchmark::State &state)
{
    const ResultTables tables = longStatement(2000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Temp.xlsx"));
    for (auto _ : state) {
        if (!writeStatementWorkbook(path, tables, true, Date::fromYmd(2026, 12, 13))) {
            state.SkipWithError("workbook not written");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_WriteWorkbook2000Lines)->Unit(benchmark::kMillisecond);

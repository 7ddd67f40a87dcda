#include "output/resultdatabase.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace moratix;

namespace {

ResultTables longStatement(int lines)
{
    ResultTables tables;
    tables.global.nom = QStringLiteral("Cabinet Girard");
    tables.global.nomDossier = QStringLiteral("Relevé de 2 000 lignes");
    tables.global.montant = 250000.0;
    tables.global.dateDebutCalcul = QStringLiteral("01/01/2015");
    tables.global.dateEcheance = QStringLiteral("31/12/2024");
    const Date first = Date::fromYmd(2015, 1, 1);
    double cumul = 0.0;
    for (int i = 0; i < lines; ++i) {
        DetailRow row;
        row.dateDebut = first.plusDays(i);
        row.dateFin = i % 2 ? Date{} : first.plusDays(i);
        row.libelle = i % 2 ? QStringLiteral("Versement") : QStringLiteral("Intérêts");
        row.jours = i % 2 ? 0 : 1;
        row.montant = i % 2 ? -15.0 : 250000.0 - 15.0 * i;
        row.taux = 4.22f;
        row.interets = i % 2 ? 0.0 : 28.9;
        cumul += row.interets;
        row.cumulInterets = cumul;
        row.typeInfo = i % 2 ? 4 : 5;
        tables.detail.push_back(row);
    }
    return tables;
}

// Target: under 100 ms. The file is rewritten over, as every calculation does.
void BM_WriteResultDatabase2000Lines(benchmark::State &state)
{
    const ResultTables tables = longStatement(2000);
    QTemporaryDir dir;
    const QString path = dir.filePath(kResultDatabaseFileName);
    for (auto _ : state) {
        QString error;
        if (!writeResultDatabase(path, tables, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    state.counters["lines"] = static_cast<double>(tables.detail.size());
}

} // namespace

BENCHMARK(BM_WriteResultDatabase2000Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

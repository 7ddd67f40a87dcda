#include "statementline.h"

#include "core/calc/currencyfacts.h"
#include "core/common/numbermasks.h"

namespace moratix {

namespace {

// A figure that means nothing on a line is left out rather than shown as 0, and each output
// has long had its own idea of which: the page leaves out the interest of anything but a
// stretch of interest and the amount of a majoration, the workbook every 0 from the days
// on, the text only the days and the rate.
StatementLine lineOf(const DetailRow &d, NumberMask mask)
{
    const auto same = PerMedium<bool>::same;
    const bool interest = d.typeInfo == KindInterest;
    auto amount = [mask](const Decimal &value, PerMedium<bool> shown) {
        return LineCell{value, formatNumber(value, mask), shown};
    };
    StatementLine line;
    // A line always has its start date; only the workbook has ever checked.
    line.cells[ColumnStart] = {d.dateDebut, formatDate(d.dateDebut), {true, !d.dateDebut.isNull(), true}};
    line.cells[ColumnEnd] = {d.dateFin, formatDate(d.dateFin), same(!d.dateFin.isNull())};
    line.cells[ColumnLabel] = {d.libelle, d.libelle, same(!d.libelle.isEmpty())};
    line.cells[ColumnDays] = {d.jours, QString::number(d.jours), same(d.jours != 0)};
    line.cells[ColumnAmount] =
        amount(d.montant, {!(d.montant.isZero() && d.typeInfo == KindMajoration), !d.montant.isZero(), true});
    line.cells[ColumnRate] = {d.taux, formatRate(d.taux), same(!d.taux.isZero())};
    line.cells[ColumnInterest] = amount(d.interets, {interest, !d.interets.isZero(), true});
    line.cells[ColumnCumul] = amount(d.cumulInterets, same(showsCumulativeInterest(d)));
    // The initial amount stands out; the dates keep their regular weight: bold they would
    // not fit their column.
    line.cells[ColumnLabel].bold = line.cells[ColumnAmount].bold = d.typeInfo == KindInitialAmount;
    line.shaded = !interest;
    return line;
}

} // namespace

std::vector<StatementLine> statementLines(const std::vector<DetailRow> &detail, int currency)
{
    const NumberMask mask = currencyFacts(currency).amountMask;
    std::vector<StatementLine> lines;
    lines.reserve(detail.size());
    for (const DetailRow &d : detail)
        lines.push_back(lineOf(d, mask));
    return lines;
}

std::array<Wording, StatementColumnCount> statementColumnHeadings()
{
    const auto same = Wording::same;
    return {same(QStringLiteral("Début")),
            same(QStringLiteral("Fin")),
            same(QStringLiteral("Libellé")),
            same(QStringLiteral("Jours")),
            same(QStringLiteral("Montant")),
            same(QStringLiteral("Taux")),
            same(QStringLiteral("Intérêts")),
            {QStringLiteral("Cumul intérêts"), QStringLiteral("Cumul intérêts"), QStringLiteral("Cumul")}};
}

} // namespace moratix

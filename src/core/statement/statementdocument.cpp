/*
 * Builds the StatementDocument from a global result row, its detail rows and the chosen layout,
 * and reads back from it what one output needs. Each caption and value is a Wording of three
 * texts, for the page, the workbook and the text in that order. Wording::same gives one text to
 * all three; the few that differ do so by a blank, a line break or a shorter phrase.
 * letterheadLines and shownFields then take one medium's text out of the firm lines or out of any
 * blocks, in order, dropping what is empty.
 */
#include "statementdocument.h"

#include "reporttemplate.h"
#include "statementterms.h"

#include "core/calc/currencyfacts.h"
#include "core/common/frenchdates.h"
#include "core/common/numbermasks.h"

namespace moratix {

namespace {

// The page prints an amount with its currency; the workbook has always shown it without
// digit grouping and the Pacific franc by its code; the text leaves the currency out.
Wording amountWording(const Decimal &amount, int currency)
{
    // The mask comes from the currency's facts, and grouping blanks are stripped from a copy for
    // the workbook alone. With plain-space grouping, "1 234,56" gives the page "1 234,56" plus the
    // page suffix, the workbook "1234,56" plus its own suffix, and the text "1 234,56" bare.
    const CurrencyFacts &facts = currencyFacts(currency);
    const QString grouped = formatNumber(amount, facts.amountMask);
    return {grouped + facts.pageSuffix, QString(grouped).remove(QLatin1Char(' ')) + facts.workbookSuffix, grouped};
}

} // namespace

QString editionLine(Date edition) { return QStringLiteral("Édité le ") + formatLongFrenchDate(edition); }

// Counted from 0, shown from 1.
QString pageOfPages(int page, int pages) { return QStringLiteral("Page %1 / %2").arg(page + 1).arg(pages); }

StatementDocument statementDocument(const GlobalRow &g, const std::vector<DetailRow> &detail,
                                    const StatementLayout &layout)
{
    const auto same = Wording::same;
    StatementDocument d;
    d.title = statementTitle(layout);
    d.currency = g.monnaie;
    d.templateName = {same(QStringLiteral("Modèle")), same(storedLayoutName(layout))};
    // Both the layout's flag and firmNameTyped on the firm's name must hold; otherwise every
    // output leaves the letterhead out, even when it was asked for.
    d.letterhead = layout.letterhead && firmNameTyped(g.nom);
    d.firmName = g.nom;
    // Only the telephone and the fax carry a caption; the other lines print their value alone in
    // letterheadLines. The fax's workbook caption is padded with blanks.
    d.firmLines = {{same(QString()), same(g.adresse1)},
                   {same(QString()), same(g.adresse2)},
                   {same(QString()), same(g.ville)},
                   {same(QStringLiteral("Téléphone")), same(g.telephone)},
                   {{QStringLiteral("Fax"), QStringLiteral("Fax          "), QStringLiteral("Fax")}, same(g.fax)},
                   {same(QString()), same(g.email)}};
    d.caseBlock = {{same(QStringLiteral("Dossier")), same(g.nomDossier)},
                   {{QStringLiteral("Montant initial"), QStringLiteral("Montant Initial"), QStringLiteral("Montant initial")},
                    amountWording(g.montant, g.monnaie)}};
    const Wording start{QStringLiteral("Date de début du calcul"), QStringLiteral("Date de début de calcul"),
                        QStringLiteral("Date de début du calcul")};
    // Under the L211-18 option the two dates are the decision's and its notification's, as
    // the window names them.
    const bool l211 = g.optionL211 != 0;
    // The third member marks the two decision dates optional, so shownFields drops each one whose
    // value is empty. The start and due dates are always listed.
    d.dateBlock = {{same(l211 ? QStringLiteral("Date de la décision de justice") : QStringLiteral("Date du jugement")),
                    same(g.dateJugement), true},
                   {same(l211 ? QStringLiteral("Date de la notification")
                              : QStringLiteral("Date d'application du jugement")),
                    same(g.dateApplication), true},
                   {start, same(g.dateDebutCalcul)},
                   // The workbook's caption has always had two blanks before its colon.
                   {{QStringLiteral("Date d'échéance"), QStringLiteral("Date d'échéance "), QStringLiteral("Date d'échéance")},
                    same(g.dateEcheance)}};
    d.optionBlock = {{same(QStringLiteral("Anatocisme")), same(g.anatocisme)},
                     {{QStringLiteral("Affectation des versements en priorité aux intérêts"),
                       QStringLiteral("Affectation des versements\nen priorité aux intérêts"),
                       QStringLiteral("Affectation des versements aux intérêts")},
                      same(g.affectation)}};
    d.columnHeadings = statementColumnHeadings();
    d.lines = statementLines(detail, g.monnaie);
    d.totalInterest = {same(QStringLiteral("Total des intérêts")), amountWording(g.cumulInterets, g.monnaie), false,
                       g.cumulInterets};
    d.balance = {same(QStringLiteral("Solde")), amountWording(g.solde, g.monnaie), false, g.solde};
    d.terms = statementTerms(g);
    d.notes = statementNoteLines(g);
    return d;
}

QStringList letterheadLines(const StatementDocument &d, Medium medium)
{
    QStringList lines;
    for (const DocumentField &field : d.firmLines) {
        // A value that is blank once trimmed is skipped, so a line of spaces leaves no empty line.
        // A captionless value stands alone; a captioned one reads "Téléphone : " followed by the
        // number.
        const QString &value = field.value.on(medium);
        if (value.trimmed().isEmpty())
            continue;
        const QString &caption = field.caption.on(medium);
        lines << (caption.isEmpty() ? value : caption + QStringLiteral(" : ") + value);
    }
    return lines;
}

std::vector<std::pair<QString, QString>> shownFields(std::initializer_list<const std::vector<DocumentField> *> blocks,
                                                     Medium medium)
{
    std::vector<std::pair<QString, QString>> fields;
    for (const std::vector<DocumentField> *block : blocks)
        for (const DocumentField &field : *block)
            if (!field.optional || !field.value.on(medium).isEmpty())
                fields.emplace_back(field.caption.on(medium), field.value.on(medium));
    return fields;
}

} // namespace moratix

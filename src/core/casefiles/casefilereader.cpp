#include "casefilereader.h"

#include "caselayoutupgrade.h"

#include "core/calc/calculationinput.h"
#include "core/calc/majorationdate.h"
#include "core/common/date.h"
#include "core/common/numberparse.h"
#include "core/common/textexcerpt.h"
#include "core/common/settings.h"
#include "core/common/textfile.h"


namespace moratix {

namespace {

// A line quoted in a warning: a damaged file may hold anything.
QString shown(const QString &text) { return textExcerpt(text); }

// The header lines are read one after the other; running out of them stops the header
// and leaves the fields not reached at their reset values.
class CaseLinesReader {
public:
    explicit CaseLinesReader(const QStringList &lines)
        : lines_(lines), hasRateChoiceLine_(!hasShortHeader(lines))
    {
    }

    CaseReadResult read();

private:
    bool next(QString &line)
    {
        if (pos_ >= lines_.size())
            return false;
        line = lines_[pos_++];
        return true;
    }
    bool atEnd() const { return pos_ >= lines_.size(); }
    const QString &peek() const { return lines_[pos_]; }

    void warn(const QString &what, const QString &text)
    {
        result_.warnings.append(QStringLiteral("%1 illisible (ligne %2) : %3")
                                   .arg(what, QString::number(pos_), shown(text)));
    }
    QString dateText(const QString &line, const QString &what);
    QString numberText(const QString &line, const QString &what);
    void refuseNumber(const QString &what, const QString &text);
    int integer(const QString &line, const QString &what);

    bool readHeader();
    void readOptionalFields();
    void readPayments();
    void applyDefaults();

    const QStringList &lines_;
    int pos_ = 0;
    CaseReadResult result_;
    const bool hasRateChoiceLine_;
    int rateChoiceLine_ = 0; // 0 when no rate choice was read
    QString rateChoiceText_;
    int countryIndex_ = RateTableKind().storedCountryIndex();
};

// A date text that is not a real date is not kept: the field is emptied and the fault
// reported, rather than left for the calculation to stumble on. A real one is kept without
// the blanks around it, which the date reading skips: a CR left over from doubled line ends
// would otherwise be saved as a mark that spoils the date.
QString CaseLinesReader::dateText(const QString &line, const QString &what)
{
    if (line.trimmed().isEmpty())
        return QString();
    if (parseDate(line))
        return line.trimmed();
    warn(what, line);
    return QString();
}

// An amount or a rate is one whole number or nothing. Read by its leading number,
// "15.000,00" was 15, "12abc" 12 and "abc" 0, and the case was computed on that figure:
// the field is emptied and the case refused (CaseReadResult::refusals).
QString CaseLinesReader::numberText(const QString &line, const QString &what)
{
    if (line.trimmed().isEmpty() || isDecimalText(line))
        return line;
    refuseNumber(what, line);
    return QString();
}

void CaseLinesReader::refuseNumber(const QString &what, const QString &text)
{
    warn(what, text);
    result_.refusals.append(result_.warnings.last());
}

int CaseLinesReader::integer(const QString &line, const QString &what)
{
    if (!hasLeadingNumber(line)) {
        warn(what, line);
        return 0;
    }
    return settings::toInt16(line);
}

bool CaseLinesReader::readHeader()
{
    CaseData &c = result_.data;
    QString line;
    if (!next(line))
        return false;
    const bool marked = line == QLatin1String("*");
    if (marked) {
        if (!next(line))
            return false;
    }
    c.name = line;

    // Beyond the name, a header line holding ";" is a payment line of a damaged file: kept
    // as the amount, it would be saved back into a header that reads as a shorter one.
    if (!next(line))
        return false;
    if (line.contains(QLatin1Char(';')))
        warn(QStringLiteral("Montant initial"), line);
    else
        c.initialAmount = numberText(line, QStringLiteral("Montant initial"));
    if (!next(line))
        return false;
    c.judgmentDate = dateText(line, QStringLiteral("Date de jugement"));
    if (!next(line))
        return false;
    c.applicationDate = dateText(line, QStringLiteral("Date d'application"));

    // Files without the start-date line, and files where it was left empty, start the
    // interest at the decision that applies. An unreadable start date is not replaced:
    // the user is told and must type it.
    bool startLineEmpty = true;
    if (marked) {
        if (!next(line))
            return false;
        startLineEmpty = line.trimmed().isEmpty();
        c.startDate = dateText(line, QStringLiteral("Date de début de calcul"));
    }
    if (startLineEmpty) {
        if (!c.applicationDate.isEmpty())
            c.startDate = c.applicationDate;
        else if (!c.judgmentDate.isEmpty())
            c.startDate = c.judgmentDate;
    }

    if (!next(line))
        return false;
    c.endDate = dateText(line, QStringLiteral("Date d'échéance"));

    // The rate is typed with a decimal comma, so a line without one (and not empty) is
    // taken for the anatocisme value of a file written before the rate line existed.
    if (!next(line))
        return false;
    if (line.isEmpty() || line.contains(QLatin1Char(','))) {
        if (line.contains(QLatin1Char(';')))
            warn(QStringLiteral("Taux de majoration"), line);
        else
            c.majorationRate = numberText(line, QStringLiteral("Taux de majoration"));
        if (!next(line))
            return false;
    }
    // Only 1 ticks these boxes: a "Faux" of the oldest files arrives here as 2.
    c.anatocisme = integer(line, QStringLiteral("Valeur d'anatocisme")) == 1;

    if (!next(line))
        return false;
    c.affectation = integer(line, QStringLiteral("Valeur d'affectation")) == 1;

    if (hasRateChoiceLine_) {
        if (!next(line))
            return false;
        if (hasLeadingNumber(line)) {
            rateChoiceLine_ = pos_;
            rateChoiceText_ = line;
        } else {
            warn(QStringLiteral("Choix du taux"), line);
        }
    }

    if (!next(line))
        return false;
    const int country = integer(line, QStringLiteral("Indice du pays"));
    if (country < 0)
        warn(QStringLiteral("Indice du pays"), line);
    else
        countryIndex_ = country;
    return true;
}

// Each of these fields came with a later version of the program, so a file may stop at
// any of them; the first line holding ";" is already a payment.
void CaseLinesReader::readOptionalFields()
{
    CaseData &c = result_.data;
    QString line;
    auto nextField = [&]() {
        if (atEnd() || peek().contains(QLatin1Char(';')))
            return false;
        next(line);
        return true;
    };
    if (!nextField())
        return;
    c.ratePlus = numberText(line, QStringLiteral("Taux ajouté"));
    if (!nextField())
        return;
    c.rateTimes = numberText(line, QStringLiteral("Multiplicateur des taux"));
    if (!nextField())
        return;
    c.majorationDate = dateText(line, QStringLiteral("Date de majoration"));
    if (!nextField())
        return;
    c.capitalisationDate = dateText(line, QStringLiteral("Date de capitalisation"));
    if (!nextField())
        return;
    c.l211 = integer(line, QStringLiteral("Valeur de l'option L211-18")) != 0;
}

// Entry i of the payments is payment line i of the file: an unreadable line leaves its
// entry empty rather than moving the later ones up.
void CaseLinesReader::readPayments()
{
    std::vector<PaymentLine> &payments = result_.data.payments;
    QString line;
    while (next(line)) {
        if (line == QLatin1String("*"))
            break;
        if (static_cast<int>(payments.size()) >= kMaxPayments) {
            result_.warnings.append(
                QStringLiteral("Plus de %1 versements : les lignes à partir de la ligne %2 sont ignorées.")
                    .arg(QString::number(kMaxPayments), QString::number(pos_)));
            break;
        }
        payments.emplace_back();
        if (line.trimmed().isEmpty())
            continue;
        const QString original = line;
        line.replace(QLatin1Char(','), QLatin1Char('.'));
        const int first = static_cast<int>(line.indexOf(QLatin1Char(';')));
        if (first < 0) {
            warn(QStringLiteral("Versement"), original);
            continue;
        }
        const std::optional<Date> date = parseDate(line.left(first));
        if (!date) {
            warn(QStringLiteral("Date de versement"), original);
            continue;
        }
        const QString rest = line.mid(first + 1);
        const int second = static_cast<int>(rest.indexOf(QLatin1Char(';')));
        const QString amountText = second < 0 ? rest : rest.left(second);
        // An amount of more digits than a decimal holds would put every total of the
        // statement out of range, and could not be written back.
        if (!isDecimalText(amountText)) {
            refuseNumber(QStringLiteral("Montant de versement"), original);
            continue;
        }
        PaymentLine &p = payments.back();
        p.date = *date;
        p.amount = leadingDecimal(amountText);
        if (second >= 0)
            p.label = rest.mid(second + 1);
    }
    // Blank or unreadable lines at the end leave nothing worth keeping an entry for.
    while (!payments.empty() && payments.back().date.isNull())
        payments.pop_back();
}

void CaseLinesReader::applyDefaults()
{
    CaseData &c = result_.data;
    // The rate choice read only matters for an entry of the list with variants (France).
    const int defaultChoice = RateTableKind().storedRateChoice();
    const int choice = rateChoiceLine_ > 0 ? settings::toInt16(rateChoiceText_) : defaultChoice;
    std::optional<RateTableKind> kind = RateTableKind::fromStored(countryIndex_, choice);
    if (!kind) {
        result_.warnings.append(QStringLiteral("Choix du taux inconnu (ligne %1) : %2")
                                     .arg(QString::number(rateChoiceLine_), shown(rateChoiceText_)));
        kind = RateTableKind::fromStored(countryIndex_, defaultChoice);
    }
    c.tableKind = kind.value_or(RateTableKind());

    if (!hasMajorationRate(c)) {
        c.majorationDate.clear();
        c.majorationRate.clear();
        return;
    }
    fillDefaultMajorationDate(c);
}

CaseReadResult CaseLinesReader::read()
{
    if (lines_.isEmpty()) {
        result_.warnings.append(QStringLiteral("Le fichier du dossier est vide."));
    } else if (!readHeader()) {
        result_.warnings.append(
            QStringLiteral("Le fichier du dossier est incomplet : il s'arrête après la ligne %1.")
                .arg(lines_.size()));
    } else {
        readOptionalFields();
        readPayments();
    }
    applyDefaults();
    return result_;
}

CaseReadResult parseUpgradedLines(const QStringList &lines)
{
    return CaseLinesReader(lines).read();
}

} // namespace

CaseReadResult parseCaseLines(const QStringList &lines)
{
    return parseUpgradedLines(upgradeCaseFile(convertOldCaseFile(lines)));
}

std::optional<CaseReadResult> readCaseFile(const QString &path, bool upgradeOnDisk)
{
    const std::optional<QStringList> raw = readTextLines(path);
    if (!raw)
        return std::nullopt;
    const QStringList converted = convertOldCaseFile(*raw);
    bool inserted = false;
    const QStringList upgraded = upgradeCaseFile(converted, &inserted);
    // Rewritten in place, atomically, and only when the layout changed: a file already
    // current keeps its bytes, and no fixed scratch name is used, since "Temp.dos" is the
    // working copy of the case being edited. A failed rewrite is no reason not to read.
    if (upgradeOnDisk && (inserted || converted != *raw))
        writeTextLines(path, upgraded);
    return parseUpgradedLines(upgraded);
}

} // namespace moratix

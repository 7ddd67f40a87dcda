/*
 * Checks the text rules behind each entry place: case fields, the initial amount in euros or
 * Pacific francs, payment cells and rate cells. Each rule's check() gives a verdict (Empty,
 * Accepted or Refused), the date or figure taken, and the refusal text shown to the user. dateRule
 * and amountRule map a Place to its rule. The data functions loop over places for rows shared by
 * all, then add the rows where places differ. A case field refuses anything but a number, with a
 * message naming the field. A cell reads the number the text starts with and refuses out-of-bound
 * figures without a message.
 */
#include "core/calc/casefigurerules.h"
#include "core/common/amountentryrule.h"
#include "core/common/dateentryrule.h"
#include "core/common/datevalidity.h"

#include <QtTest>

using namespace moratix;

namespace {

// A case field is the majoration rate's; the initial amount is a case field that may end
// with its currency's name.
enum class Place { CaseField, InitialAmount, PacificFrancAmount, PaymentCell, RateCell };

// Both amount places take dates as a case field does. RateCell leaves the switch so that the
// function ends in a return on every path.
DateEntryRule dateRule(Place place)
{
    switch (place) {
    case Place::CaseField:
    case Place::InitialAmount:
    case Place::PacificFrancAmount: return DateEntryRule::caseField();
    case Place::PaymentCell: return DateEntryRule::paymentCell();
    case Place::RateCell: break;
    }
    return DateEntryRule::rateCell();
}

// The field name given to caseField() is the one quoted in the case field's refusal messages
// below.
AmountEntryRule amountRule(Place place)
{
    switch (place) {
    case Place::CaseField: return AmountEntryRule::caseField(QStringLiteral("Taux de majoration"));
    case Place::InitialAmount: return initialAmountRule(CurrencyEuro);
    case Place::PacificFrancAmount: return initialAmountRule(CurrencyPacificFranc);
    case Place::PaymentCell: return AmountEntryRule::paymentCell();
    case Place::RateCell: break;
    }
    return AmountEntryRule::rateCell();
}

} // namespace

// These declarations let Place and the two Verdict enums be used as test columns and fetched with
// QFETCH.
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(DateEntry::Verdict)
Q_DECLARE_METATYPE(AmountEntry::Verdict)

// Each place's texts, accepted or refused, and what the user is told of a refusal: the
// widgets that use the rules are checked by their own tests, the decisions here.
class TestEntryRules : public QObject {
    Q_OBJECT
private slots:
    void dates_data()
    {
        QTest::addColumn<Place>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<DateEntry::Verdict>("verdict");
        QTest::addColumn<QString>("date"); // as formatDate writes the date taken
        QTest::addColumn<QString>("refusal");
        using V = DateEntry::Verdict;
        // kBadDateFormat is the one message for any refused date outside rate cells.
        const QString told = kBadDateFormat;

        for (const auto &[place, name] : {std::pair{Place::CaseField, "case field"},
                                          std::pair{Place::PaymentCell, "payment cell"},
                                          std::pair{Place::RateCell, "rate cell"}}) {
            // A rate cell refuses a date with an empty refusal text. The payment cell and case
            // field give the message.
            const QString silentOrTold = place == Place::RateCell ? QString() : told;
            // Prefixing the place's name keeps row names unique, since the loop adds the same rows
            // once for each place.
            auto row = [name = QString::fromLatin1(name)](const char *what) -> QTestData & {
                return QTest::newRow(qPrintable(name + QStringLiteral(": ") + QString::fromUtf8(what)));
            };
            row("nothing typed is no date") << place << "" << V::Empty << "" << "";
            // An accepted date is compared as formatDate writes it, so "1/2/2020" must come back
            // padded as "01/02/2020".
            row("a short date is written out") << place << "1/2/2020" << V::Accepted << "01/02/2020" << "";
            row("the first year taken") << place << "01/01/1980" << V::Accepted << "01/01/1980" << "";
            row("the last year taken") << place << "31/12/2100" << V::Accepted << "31/12/2100" << "";
            // Dates before 1980 or after 2100 are refused in every place, the same bound as
            // isValidDate.
            row("a year before 1980") << place << "31/12/1979" << V::Refused << "" << silentOrTold;
            row("a year after 2100") << place << "01/01/2101" << V::Refused << "" << silentOrTold;
            row("a day the month lacks") << place << "31/02/2020" << V::Refused << "" << silentOrTold;
            row("other separators") << place << "15x03x2020" << V::Refused << "" << silentOrTold;
            row("words") << place << "demain" << V::Refused << "" << silentOrTold;
        }
        // Blanks alone: refused in a case field, an emptied cell in the grids.
        QTest::newRow("case field: blanks are a refused text") << Place::CaseField << "   " << V::Refused << ""
                                                               << told;
        QTest::newRow("payment cell: blanks empty the cell") << Place::PaymentCell << "   " << V::Empty << "" << "";
        QTest::newRow("rate cell: blanks empty the cell") << Place::RateCell << "   " << V::Empty << "" << "";
    }

    void dates()
    {
        QFETCH(Place, place);
        QFETCH(QString, text);
        QFETCH(DateEntry::Verdict, verdict);
        QFETCH(QString, date);
        QFETCH(QString, refusal);
        const DateEntry entry = dateRule(place).check(text);
        QCOMPARE(entry.verdict, verdict);
        // A null date means none was taken. It compares as an empty string, matching the rows that
        // give no date.
        QCOMPARE(entry.date.isNull() ? QString() : formatDate(entry.date), date);
        QCOMPARE(entry.refusal, refusal);
    }

    void amounts_data()
    {
        QTest::addColumn<Place>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<AmountEntry::Verdict>("verdict");
        QTest::addColumn<QString>("value"); // as Decimal::toFrench writes it
        QTest::addColumn<QString>("refusal");
        using V = AmountEntry::Verdict;
        // In both messages %1 is the field's name and %2 the text exactly as typed.
        const QString notANumber = QStringLiteral("« %1 » n'accepte qu'un nombre : « %2 » n'en est pas un.");
        const QString tooLarge = QStringLiteral("« %1 » : « %2 » est un nombre trop grand pour un calcul.");

        for (const auto &[place, name, field] :
             {std::tuple{Place::CaseField, "case field", "Taux de majoration"},
              std::tuple{Place::InitialAmount, "initial amount", "Montant initial"},
              std::tuple{Place::PaymentCell, "payment cell", ""}, std::tuple{Place::RateCell, "rate cell", ""}}) {
            auto row = [name = QString::fromLatin1(name)](const char *what) -> QTestData & {
                return QTest::newRow(qPrintable(name + QStringLiteral(": ") + QString::fromUtf8(what)));
            };
            // Only places with a field name produce the too-large message. For the cells, `field`
            // is "", so *field is the terminating zero and the expected refusal stays empty.
            const QString tooLargeHere = *field ? tooLarge.arg(QString::fromUtf8(field), "1e999") : QString();
            row("nothing typed is no figure") << place << "" << V::Empty << "" << "";
            row("a decimal comma") << place << "4,26" << V::Accepted << "4,26" << "";
            // A decimal point is taken like the comma, and toFrench writes it back as a comma.
            row("a decimal point") << place << "4.26" << V::Accepted << "4,26" << "";
            // Grouping blanks are dropped and not kept in the value, because toFrench writes no
            // grouping.
            row("grouped with blanks") << place << "1 234,5" << V::Accepted << "1234,5" << "";
            row("grouped with a non-breaking blank") << place << QStringLiteral("1\u00A0234,5") << V::Accepted
                                                     << "1234,5" << "";
            row("grouped with a narrow non-breaking blank") << place << QStringLiteral("1\u202F234,5") << V::Accepted
                                                            << "1234,5" << "";
            row("negative") << place << "-12,5" << V::Accepted << "-12,5" << "";
            // 1e999 is beyond what a Decimal can hold, so it is refused in every place, even where
            // words read as 0.
            row("beyond the decimals") << place << "1e999" << V::Refused << "" << tooLargeHere;
        }
        // A case field wants a number and nothing else, save the initial amount its currency's
        // name; a cell reads the number the text starts with, words as 0.
        const QString rate = QStringLiteral("Taux de majoration");
        QTest::newRow("case field: a unit after the number")
            << Place::CaseField << "12 %" << V::Refused << "" << notANumber.arg(rate, "12 %");
        QTest::newRow("case field: a rate is no sum of euros")
            << Place::CaseField << "5 €" << V::Refused << "" << notANumber.arg(rate, "5 €");
        QTest::newRow("case field: words") << Place::CaseField << "abc" << V::Refused << "" << notANumber.arg(rate, "abc");
        QTest::newRow("case field: blanks are a refused text")
            << Place::CaseField << "  " << V::Refused << ""
            << QStringLiteral("« %1 » n'accepte qu'un nombre : il ne contient que des espaces.").arg(rate);
        // Fifteen digits are accepted, so the case field sets no bound of its own below the range
        // the decimal type holds.
        QTest::newRow("case field: no bound but the decimals'") << Place::CaseField << "123456789012345"
                                                                << V::Accepted << "123456789012345" << "";
        // kInitialAmountName is the field name the initial amount's messages quote, for both
        // currencies.
        const QString amount = kInitialAmountName;
        // The euro may be written as "€" or "EUR" in any case, with or without a blank before it.
        // addRow formats the row name from `typed`.
        for (const char *typed : {"12 500 €", "12500€", "12 500 EUR", "12 500eur", "12 500 Eur"})
            QTest::addRow("initial amount: %s", typed) << Place::InitialAmount << typed << V::Accepted << "12500" << "";
        QTest::newRow("initial amount: non-breaking blanks and the euro sign")
            << Place::InitialAmount << QStringLiteral("12\u202F500,75\u00A0€ ") << V::Accepted << "12500,75" << "";
        // The third decimal is kept as typed, with no rounding to cents.
        QTest::newRow("initial amount: the places typed, exactly")
            << Place::InitialAmount << "1 500,005 €" << V::Accepted << "1500,005" << "";
        QTest::newRow("initial amount: the euro sign alone")
            << Place::InitialAmount << "€" << V::Refused << "" << notANumber.arg(amount, "€");
        // The currency's name is taken only after the number.
        QTest::newRow("initial amount: the sign before the number")
            << Place::InitialAmount << "€ 12 500" << V::Refused << "" << notANumber.arg(amount, "€ 12 500");
        QTest::newRow("initial amount: another currency")
            << Place::InitialAmount << "12 500 $" << V::Refused << "" << notANumber.arg(amount, "12 500 $");
        QTest::newRow("initial amount: Pacific francs in a case in euros")
            << Place::InitialAmount << "12 500 XPF" << V::Refused << "" << notANumber.arg(amount, "12 500 XPF");
        // The currency's name is taken once. A second one makes the whole text a refused
        // non-number.
        QTest::newRow("initial amount: a name twice")
            << Place::InitialAmount << "12 500 € €" << V::Refused << "" << notANumber.arg(amount, "12 500 € €");
        // The too-large message quotes the typed text, currency sign included.
        QTest::newRow("initial amount: too large, with its name")
            << Place::InitialAmount << "1e999 €" << V::Refused << "" << tooLarge.arg(amount, "1e999 €");
        // A Pacific franc amount takes "XPF" or "F CFP" in any case, with or without a blank.
        for (const char *typed : {"150 000 XPF", "150000xpf", "150 000 F CFP", "150 000 f cfp"})
            QTest::addRow("Pacific franc amount: %s", typed)
                << Place::PacificFrancAmount << typed << V::Accepted << "150000" << "";
        // A euro sign in a Pacific franc case is refused as no number.
        QTest::newRow("Pacific franc amount: euros")
            << Place::PacificFrancAmount << "150 000 €" << V::Refused << "" << notANumber.arg(amount, "150 000 €");
        // A cell reads the leading number and ignores what follows, so "12 €" is the figure 12.
        QTest::newRow("payment cell: a unit after the number")
            << Place::PaymentCell << "12 €" << V::Accepted << "12" << "";
        QTest::newRow("payment cell: grouped, with the euro sign")
            << Place::PaymentCell << QStringLiteral("12\u00A0500 €") << V::Accepted << "12500" << "";
        // A cell takes text that starts with no number as 0 and accepts it.
        QTest::newRow("payment cell: words read as 0") << Place::PaymentCell << "abc" << V::Accepted << "0" << "";
        QTest::newRow("payment cell: blanks empty the cell") << Place::PaymentCell << "  " << V::Empty << "" << "";
        // A payment cell's figure is bounded by a thousand billion each side of zero, both ends
        // included. Past the bound it is refused with no message.
        QTest::newRow("payment cell: a thousand billion") << Place::PaymentCell << "1000000000000" << V::Accepted
                                                          << "1000000000000" << "";
        QTest::newRow("payment cell: past a thousand billion") << Place::PaymentCell << "1000000000000,01"
                                                               << V::Refused << "" << "";
        QTest::newRow("payment cell: past a thousand billion below 0") << Place::PaymentCell << "-1000000000001"
                                                                       << V::Refused << "" << "";
        QTest::newRow("rate cell: a percent sign after the rate") << Place::RateCell << "3,5 %" << V::Accepted
                                                                  << "3,5" << "";
        QTest::newRow("rate cell: blanks empty the cell") << Place::RateCell << "  " << V::Empty << "" << "";
        // A rate cell's bound is 10000 each side of zero, both ends included, again refused with
        // no message.
        QTest::newRow("rate cell: 10000") << Place::RateCell << "10000" << V::Accepted << "10000" << "";
        QTest::newRow("rate cell: past 10000") << Place::RateCell << "10000,01" << V::Refused << "" << "";
        QTest::newRow("rate cell: past 10000 below 0") << Place::RateCell << "-10001" << V::Refused << "" << "";
    }

    void amounts()
    {
        QFETCH(Place, place);
        QFETCH(QString, text);
        QFETCH(AmountEntry::Verdict, verdict);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        const AmountEntry entry = amountRule(place).check(text);
        QCOMPARE(entry.verdict, verdict);
        // The value is compared only for accepted rows, while the refusal text is compared for
        // every row.
        if (verdict == AmountEntry::Verdict::Accepted)
            QCOMPARE(entry.value.toFrench(), value);
        QCOMPARE(entry.refusal, refusal);
    }
};

QTEST_GUILESS_MAIN(TestEntryRules)
#include "test_entryrules.moc"

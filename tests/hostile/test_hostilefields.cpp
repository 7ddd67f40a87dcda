// Hostile texts typed or pasted into every field of the main window: each is refused,
// corrected or kept as the field's rules say, nothing else in the window changes, the
// case still computes, and a case saved with what the field kept reads back the same.

#include "window/app/casescontroller.h"
#include "window/app/identityframe.h"
#include "window/app/mainwindow.h"

#include "core/calc/calculationrun.h"
#include "core/calc/casedata.h"
#include "core/calc/casefigurerules.h"
#include "core/calc/rateadjustment.h"
#include "window/caseentry/casefields.h"
#include "core/caseentry/dateproposals.h"
#include "window/caseentry/paymentsgrid.h"
#include "core/casefiles/casefilewriter.h"
#include "core/common/cp1252.h"
#include "core/common/numberparse.h"
#include "core/common/textexcerpt.h"
#include "core/common/textfile.h"
#include "core/statement/identityfile.h"
#include "window/output/printers.h"
#include "core/statement/resultdatabase.h"
#include "reports/statementreport.h"
#include "window/rates/rateframe.h"
#include "window/rates/rategrid.h"

#include "support/editortyping.h"
#include "support/samplecase.h"
#include "support/testvalues.h"
#include "support/windowfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <cmath>

using namespace moratix;
using moratix::test::dmy;

namespace {

const QString kBadDate = QStringLiteral("Le format de la date est incorrect.");
const QString kGridOutOfRange =
    QStringLiteral("La date n'est pas comprise entre la date de début de calcul et la date d'échéance.");
// The run computed, with the totals of the case as it stood before the row.
const QString kSame = QStringLiteral("=");
// The run computed, with other (finite) totals.
const QString kOther = QStringLiteral("≠");

PromptIcon iconOf(const QString &message)
{
    if (message == kEndBeforeStart || message == kMajorationBeforeStartMessage
        || message == kMajorationAfterEndMessage || message == kCapitalisationBeforeStartMessage)
        return PromptIcon::Critical;
    return PromptIcon::Exclamation;
}

// Records the documents the window hands to the desktop instead of opening them.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

// The case every row starts from: each field filled, so that a change anywhere shows.
CaseData baseCase()
{
    CaseData c = test::sampleCase(QStringLiteral("Base"), QStringLiteral("1 000,00"), QStringLiteral("01/01/2020"),
                                  QStringLiteral("31/12/2021"), RateTableKind::professionals());
    c.judgmentDate = QStringLiteral("15/11/2019");
    c.applicationDate = QStringLiteral("01/12/2019");
    c.majorationRate = QStringLiteral("5,00");
    c.majorationDate = QStringLiteral("02/02/2020");
    c.capitalisationDate = QStringLiteral("31/12/2020");
    c.anatocisme = true;
    c.affectation = true;
    c.payments = {PaymentLine{dmy("15/06/2020"), Decimal(-100), QStringLiteral("Acompte")}};
    return c;
}

FirmIdentity baseIdentity()
{
    FirmIdentity id;
    id.name = QStringLiteral("Cabinet Test");
    id.address1 = QStringLiteral("1 rue de la Paix");
    id.address2 = QStringLiteral("Bâtiment B");
    id.postalCode = QStringLiteral("75002");
    id.town = QStringLiteral("Paris");
    id.telephone = QStringLiteral("01 02 03 04 05");
    id.fax = QStringLiteral("01 02 03 04 06");
    id.email = QStringLiteral("cabinet@example.org");
    return id;
}

const char *const kIdentityFields[] = {"TxtNom",   "TxtAdresse1",  "TxtAdresse2", "TxtCodePostal",
                                       "TxtVille", "TxtTéléphone", "TxtFax",      "TxtEmail"};

QString paymentText(const PaymentLine &p)
{
    if (p.date.isNull() && p.amount.isZero() && p.label.isEmpty())
        return QString();
    return (p.date.isNull() ? QStringLiteral("?") : formatDate(p.date)) + QLatin1Char(' ')
        + p.amount.toFrench() + QLatin1Char(' ') + p.label;
}

struct Window : test::WindowFixture {
    UrlCatcher urls;

    Window()
    {
        IdentityFileContent letterhead;
        letterhead.identity = baseIdentity();
        letterhead.rateTableFile = QStringLiteral("Taux0France.txt");
        writeIdentityFile(data() + QStringLiteral("/identite.txt"), letterhead);
        settings.write(QStringLiteral("MessageFin"), QStringLiteral("1"));
        // Paper and PDF both go to the built-in PDF entry, which asks for a file.
        settings.write(QStringLiteral("ImprimantePapier"), kBuiltInPdfPrinter);
        settings.write(QStringLiteral("ImprimantePDF"), kBuiltInPdfPrinter);
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "open");
        open();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->showCase(baseCase());
    }
    ~Window() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QLineEdit *identityField(const char *name) const
    {
        return window->identityFrame()->findChild<QLineEdit *>(QString::fromUtf8(name));
    }
    QLineEdit *windowField(const char *name) const { return window->findChild<QLineEdit *>(QString::fromUtf8(name)); }
    QPushButton *button(const char *name) const { return window->findChild<QPushButton *>(QString::fromUtf8(name)); }
    PaymentsGrid *payments() const { return fields()->paymentsGrid(); }
    RateGrid *rates() const { return window->rateFrame()->grid(); }
    QString workingRates() const
    {
        return readTextLines(data() + QStringLiteral("/Taux.txt")).value_or(QStringList{"<absent>"}).join('|');
    }

    // Every value the window holds, by the name of the field that holds it. `asStored`
    // gives each as a case or letterhead file keeps it: the characters Windows-1252 lacks
    // as "?", and only the payment lines with a date and an amount.
    QMap<QString, QString> snapshot(bool asStored = false) const
    {
        QMap<QString, QString> s;
        const CaseData c = window->currentCase();
        s[QStringLiteral("CmbDossier")] = c.name;
        s[QStringLiteral("TxtMontantInitial")] = c.initialAmount;
        s[QStringLiteral("TxtDateJugement")] = c.judgmentDate;
        s[QStringLiteral("TxtDateApplication")] = c.applicationDate;
        s[QStringLiteral("TxtDateDébutCalcul")] = c.startDate;
        s[QStringLiteral("TxtDateEchéance")] = c.endDate;
        s[QStringLiteral("TxtTauxMajoration")] = c.majorationRate;
        s[QStringLiteral("TxtDateMajoration")] = c.majorationDate;
        s[QStringLiteral("TxtDateCapitaliser")] = c.capitalisationDate;
        s[QStringLiteral("TxtTauxPlus")] = c.ratePlus;
        s[QStringLiteral("TxtTauxMultiplie")] = c.rateTimes;
        s[QStringLiteral("ChkAnatocisme")] = QString::number(c.anatocisme);
        s[QStringLiteral("ChkAffectation")] = QString::number(c.affectation);
        s[QStringLiteral("ChkL211")] = QString::number(c.l211);
        s[QStringLiteral("table")] = QStringLiteral("%1/%2").arg(c.tableKind.storedCountryIndex()).arg(c.tableKind.storedRateChoice());
        QStringList others;
        for (std::size_t i = 0; i < c.payments.size(); ++i) {
            const PaymentLine &p = c.payments[i];
            if (asStored && (p.date.isNull() || p.amount.isZero()))
                continue;
            const QString line = paymentText(p);
            if (i == 0)
                s[QStringLiteral("payment 1")] = line;
            else if (!line.isEmpty())
                others << QString::number(i + 1) + QLatin1Char(':') + line;
        }
        s[QStringLiteral("GrilleVersements")] = others.join('|');
        s[QStringLiteral("GrilleTaux")] = workingRates();
        for (const char *name : kIdentityFields)
            s[QString::fromUtf8(name)] = identityField(name)->text();
        if (asStored)
            for (QString &v : s) {
                v = decodeCp1252(encodeCp1252(v));
            }
        return s;
    }

    void closeOtherWindows()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != window.get() && w->isVisible() && w->isWindow())
                w->close();
        QApplication::processEvents();
    }
};

// Fills a field as the user does: the text typed key by key, or pasted over the whole text.
void enter(QLineEdit *field, const QString &text, bool pasted) { test::enterIntoEditor(field, text, pasted); }

// A cell of one of the grids: "GrilleVersements:row:col" or "GrilleTaux:row:col", the row
// counted from the end of the rate table for the rate grid ("GrilleTaux:+0:0" is the first
// spare row).
struct GridCell {
    EditableGrid *grid = nullptr;
    int row = 0;
    int col = 0;
};

std::optional<GridCell> gridCell(const Window &w, const QString &target)
{
    const QStringList parts = target.split(QLatin1Char(':'));
    if (parts.size() != 3)
        return std::nullopt;
    GridCell cell;
    if (parts[0] == QLatin1String("GrilleVersements")) {
        cell.grid = w.payments();
        cell.row = parts[1].toInt();
    } else {
        cell.grid = w.rates();
        cell.row = static_cast<int>(w.rates()->table().rows.size()) + parts[1].toInt();
    }
    cell.col = parts[2].toInt();
    return cell;
}

void clickCell(EditableGrid *grid, int row, int col)
{
    const QModelIndex index = grid->model()->index(row, col);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

QLineEdit *gridEditor(EditableGrid *grid)
{
    for (QLineEdit *e : grid->findChildren<QLineEdit *>())
        if (e->isVisible())
            return e;
    return nullptr;
}

QString cellText(EditableGrid *grid, int row, int col)
{
    const QTableWidgetItem *it = grid->item(row, col);
    return it ? it->text() : QString();
}

bool allFinite(const ResultTables &t)
{
    if (!t.global.montant.isValid() || !t.global.solde.isValid() || !t.global.cumulInterets.isValid())
        return false;
    for (const DetailRow &r : t.detail)
        if (!r.montant.isValid() || !r.interets.isValid() || !r.cumulInterets.isValid() || !r.taux.isValid())
            return false;
    return true;
}

// A preview, or any other window the output opened.
bool anyOtherWindowShown(const Window &w)
{
    bool shown = false;
    for (QWidget *top : QApplication::topLevelWidgets())
        shown = shown || (top != w.window.get() && top->isVisible());
    return shown;
}

} // namespace

class TestHostileFields : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void hostileEntry_data();
    void hostileEntry();
    void everyOutputButtonRuns();
    void paymentsOfOneDay();

private:
    Decimal baseInterest_;
};

void TestHostileFields::initTestCase()
{
    Window w;
    w.button("CmdAfficher")->click();
    w.closeOtherWindows();
    const std::optional<ResultTables> stored = readResultDatabase(w.data() + QStringLiteral("/Base.db"));
    QVERIFY(stored);
    baseInterest_ = stored->global.cumulInterets;
    QVERIFY(baseInterest_ > 0);
    QCOMPARE(w.verify(), QString());
}

void TestHostileFields::hostileEntry_data()
{
    QTest::addColumn<QString>("target");  // the field's object name, or a grid cell
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("message"); // said on leaving the field ("" none)
    QTest::addColumn<QString>("shown");   // the field or cell afterwards; "…" ends a beginning
    QTest::addColumn<QString>("run");     // kSame, kOther, or the run's own message
    // Fields that read back from the saved case otherwise than the window held them:
    // "field=text as read back".
    QTest::addColumn<QStringList>("reread");
    // The rate note the window shows after the statement ("" none).
    QTest::addColumn<QString>("rateNote");

    const QString longLetters(10000, QLatin1Char('x'));
    const QString longDigits(10000, QLatin1Char('9'));
    const QString control = QStringLiteral("a\tb\x01\x1b[2J");
    const QString lineBreak = QStringLiteral("avant\r\naprès");
    const QString lineBreakStored = QStringLiteral("avant  après");
    const QString mojibake = QString::fromLatin1(QStringLiteral("Dupré & Frères").toUtf8());
    const QString emoji = QString::fromUtf8("\xF0\x9F\x92\xB6 \xF0\x9F\x98\x80");
    const QString rtl = QStringLiteral("\u200F\u202Eabc\u202C");
    const QString rtlDate = QStringLiteral("\u200F15/03/2020");
    const QString outOfRange = kResultOutOfRange;
    auto shortName = [](const QString &t) {
        return t.size() > 40 ? QStringLiteral("%1 characters").arg(t.size()) : t;
    };

    auto row = [](const QString &name, const QString &target, const QString &text, bool pasted,
                  const QString &message, const QString &shown, const QString &run,
                  const QStringList &reread = {}, const QString &rateNote = {}) {
        QTest::newRow(qPrintable(name)) << target << text << pasted << message << shown << run << reread << rateNote;
    };

    // The case name: any text is a name; the file name made from it is another matter.
    const QString name = QStringLiteral("CmbDossier");
    row("name: 10,000 letters", name, longLetters, true, "", longLetters, kSame);
    row("name: control characters", name, control, true, "", control, kSame);
    row("name: line break", name, lineBreak, true, "", lineBreak, kSame, {"CmbDossier=" + lineBreakStored});
    row("name: UTF-8 read as Latin-1", name, mojibake, false, "", mojibake, kSame);
    row("name: emoji", name, emoji, false, "", emoji, kSame);
    row("name: right-to-left marks", name, rtl, false, "", rtl, kSame);
    row("name: path out of the folder", name, "../../etc/passwd", false, "", "../../etc/passwd", kSame);
    row("name: Vrai", name, "Vrai", false, "", "Vrai", kSame);

    // Why a case field refuses a figure, the field named: said on leaving it, and again by
    // the run, which computes nothing.
    const auto notANumber = [](const QString &field, const QString &typed) {
        return QStringLiteral("« %1 » n'accepte qu'un nombre : « %2 » n'en est pas un.")
            .arg(field, textExcerpt(typed.trimmed()));
    };
    const auto tooLarge = [](const QString &field, const QString &typed) {
        return QStringLiteral("« %1 » : « %2 » est un nombre trop grand pour un calcul.")
            .arg(field, textExcerpt(typed.trimmed()));
    };
    // A row of a figure `t` the field `name` refuses, keeping it, as the run does.
    const auto refusedRow = [&](const QString &name, const QString &target, const QString &label, const QString &t,
                                bool paste, bool large) {
        const QString refusal = large ? tooLarge(name, t) : notANumber(name, t);
        row(label, target, t, paste, refusal, t, refusal);
    };

    // The amount: a number is rewritten, anything else is refused and stays for the user to
    // correct.
    const QString amount = QStringLiteral("TxtMontantInitial");
    const auto refusedAmount = [&](const QString &label, const QString &t, bool paste, bool large = false) {
        refusedRow(kInitialAmountName, amount, "amount: " + label, t, paste, large);
    };
    row("amount: empty", amount, "", false, "", "", QStringLiteral("Le montant est obligatoire."));
    // Numbers past the eighteen digits of an amount are no amount.
    refusedAmount("10,000 digits", longDigits, true, true);
    refusedAmount("1e308", "1e308", false, true);
    refusedAmount("20 nines", "99999999999999999999", false, true);
    // Taken, and shown with its cents: twenty digits, which the run finds past the decimals.
    row("amount: 18 digits", amount, "999999999999999999", false, "", "999 999 999 999 999 999,00",
        tooLarge(kInitialAmountName, "999 999 999 999 999 999,00"));
    row("amount: three decimals, rounded as shown", amount, "1500,005", false, "", "1 500,01", kOther);
    row("amount: minus zero", amount, "-0", false, "", "0,00", kOther);
    row("amount: zero", amount, "0", false, "", "0,00", kOther);
    row("amount: negative", amount, "-1500.5", false, "", "-1 500,50", kOther);
    row("amount: grouped, with the euro sign", amount, QStringLiteral("1\u202F500 €"), false, "", "1 500,00", kOther);
    refusedAmount("1,2,3", "1,2,3", false);
    refusedAmount("infinity sign", QStringLiteral("∞"), false);
    refusedAmount("NaN", "NaN", false);
    refusedAmount("control characters", control, true);
    refusedAmount("emoji", emoji, false);
    refusedAmount("right-to-left mark before digits", QStringLiteral("\u200F1000"), false);
    refusedAmount("semicolon", "2000;5", false);
    refusedAmount("line break between digits", "2\n000", true);
    refusedAmount("Faux", "Faux", false);

    // The dates: anything but a real date of 1980 to 2100 is refused with a message and
    // left for the user to correct; the start date is emptied and proposed again. The run
    // takes any real date, 31/12/9999 as well, though eight thousand years of capitalised
    // interest are past any figure a statement holds.
    struct DateField {
        const char *name;
        QString runOnYear9999;
    } dateFields[] = {{"TxtDateJugement", kSame},   {"TxtDateApplication", kSame}, {"TxtDateDébutCalcul", kOther},
                      {"TxtDateEchéance", outOfRange},  {"TxtDateMajoration", kOther}, {"TxtDateCapitaliser", kOther}};
    const QStringList badDates{"00/00/0000", "31/02/2020", "01/01/0001", "31/12/9999", "1/1/1", "2020-03-15"};
    for (const DateField &d : dateFields) {
        const QString field = QString::fromUtf8(d.name);
        const bool start = field == QStringLiteral("TxtDateDébutCalcul");
        const QStringList typed = field == QStringLiteral("TxtDateJugement")
            ? badDates + QStringList{longLetters, control, emoji, rtlDate, mojibake, "Vrai"}
            : QStringList{"31/02/2020", "31/12/9999", "2020-03-15", longDigits};
        for (const QString &t : typed) {
            const bool paste = t.size() > 100 || t == control;
            const bool realDate = parseDate(t).has_value();
            QString run = realDate ? d.runOnYear9999 : kBadDate;
            if (start)
                run = kOther;
            else if (t == QStringLiteral("01/01/0001"))
                run = kSame;
            // The start date, emptied, takes the application date again.
            row(field + QStringLiteral(": ") + shortName(t), field, t, paste, kBadDate,
                start ? QStringLiteral("01/12/2019") : t, run);
        }
    }
    row("TxtDateJugement: two-digit year", "TxtDateJugement", "15.11.19", false, "", "15/11/2019", kSame);
    row("TxtDateJugement: empty", "TxtDateJugement", "", false, "", "", kSame);
    row("TxtDateDébutCalcul: empty", "TxtDateDébutCalcul", "", false, "", "",
        QStringLiteral("La date de début de calcul est obligatoire."));
    row("TxtDateEchéance: empty", "TxtDateEchéance", "", false, "", "",
        QStringLiteral("La date d'échéance est obligatoire."));
    row("TxtDateEchéance: before the start", "TxtDateEchéance", "01/01/1980", false, kEndBeforeStart,
        "01/01/1980", kEndBeforeStart);
    row("TxtDateMajoration: after the end", "TxtDateMajoration", "01/01/2100", false, kMajorationAfterEndMessage,
        "01/01/2100", kOther);

    // The majoration rate: a number is rewritten, anything else is refused and stays.
    const QString majoration = QStringLiteral("TxtTauxMajoration");
    const auto refusedMajoration = [&](const QString &label, const QString &t, bool paste, bool large = false) {
        refusedRow(kMajorationRateName, majoration, "majoration: " + label, t, paste, large);
    };
    row("majoration: empty", majoration, "", false, "", "", kOther);
    refusedMajoration("10,000 digits", longDigits, true, true);
    refusedMajoration("1e308", "1e308", false, true);
    refusedMajoration("1e39", "1e39", false, true);
    row("majoration: 1e15", majoration, "1e15", false, "", "1000000000000000,00", outOfRange);
    row("majoration: three decimals kept", majoration, "2,125", false, "", "2,125", kOther);
    row("majoration: negative", majoration, "-3", false, "", "-3,00", kOther);
    refusedMajoration("NaN", "NaN", false);
    refusedMajoration("infinity sign", QStringLiteral("∞"), false);
    refusedMajoration("1,2,3", "1,2,3", false);
    refusedMajoration("a number and a word", "4 points", false);
    refusedMajoration("Vrai", "Vrai", false);

    // Ajouter and Multiplier par: a number or nothing ("Ajouter" rewrites a number). Any
    // other text is refused on leaving the field, naming it, and again by the run: read for
    // its leading digits it would have changed every rate.
    for (const char *box : {"TxtTauxPlus", "TxtTauxMultiplie"}) {
        const QString field = QString::fromUtf8(box);
        const bool plus = field == QStringLiteral("TxtTauxPlus");
        const auto refused = [&](const QString &label, const QString &t, bool paste, bool large = false) {
            refusedRow(plus ? kRatePlusName : kRateTimesName, field, field + ": " + label, t, paste, large);
        };
        refused("10,000 digits", longDigits, true, true);
        refused("1e308", "1e308", false, true);
        refused("1e39", "1e39", false, true);
        row(field + ": negative", field, "-0,5", false, "", plus ? "-0,50" : "-0,5", plus ? kOther : kSame);
        // Two points off take the rate of the first half of 2020 (0,87 %) below zero.
        row(field + ": negative past the lowest rate", field, "-2", false, "", plus ? "-2,00" : "-2",
            plus ? QStringLiteral("Avec « Ajouter » et « Multiplier par », le taux du 01/01/2020 au 30/06/2020 "
                                  "devient négatif (-1,13 %) : le calcul n'est pas possible.")
                 : kSame);
        row(field + ": zero", field, "0", false, "", plus ? "0,00" : "0", kSame);
        refused("NaN", "NaN", false);
        refused("semicolon", "2;5", false);
        refused("line break", "2\r\n3", true);
        row(field + ": narrow blank between digits", field, QStringLiteral("1\u202F5"), false, "",
            plus ? "15,00" : QStringLiteral("1\u202F5"), kOther, {field + "=" + (plus ? "15,00" : "1 5")});
        refused("Vrai", "Vrai", false);
        refused("emoji", emoji, false);
        refused("right-to-left mark before digits", QStringLiteral("\u200F2"), false);
    }

    // The payments grid: the date and amount of a new line, the label of the first one.
    const QString gridDate = QStringLiteral("GrilleVersements:1:0");
    // A refused date stays out of its cell, which shows the new line's date: none.
    for (const QString &t : badDates + QStringList{longLetters, emoji, rtlDate})
        row("payment date: " + shortName(t), gridDate, t, t.size() > 100, kBadDate, "", kSame);
    row("payment date: outside the case", gridDate, "01/01/2050", false, kGridOutOfRange, "", kSame);
    // The new line falls on the day of the first one: its amount alone changes the totals.
    // A cell that takes no amount leaves the line with its date alone, which the run refuses.
    const QString gridAmount = QStringLiteral("GrilleVersements:1:1");
    const QString noAmount = QStringLiteral("La ligne 2 des versements a une date mais pas de montant.");
    row("payment amount: 10,000 digits", gridAmount, longDigits, true, "", "", noAmount);
    row("payment amount: 1e308", gridAmount, "1e308", false, "", "", noAmount);
    row("payment amount: 20 nines", gridAmount, "99999999999999999999", false, "", "", noAmount);
    row("payment amount: beyond the grid's bound", gridAmount, "1000000000001", false, "", "", noAmount);
    row("payment amount: minus zero", gridAmount, "-0", false, "", "", noAmount);
    row("payment amount: 1,2,3", gridAmount, "1,2,3", false, "", " +1,20", kOther);
    row("payment amount: grouped, with the euro sign", gridAmount, QStringLiteral("1\u00A0500 €"), false, "",
        " +1 500,00", kOther);
    row("payment amount: infinity sign", gridAmount, QStringLiteral("∞"), false, "", "", noAmount);
    row("payment amount: NaN", gridAmount, "NaN", false, "", "", noAmount);
    row("payment amount: emoji", gridAmount, emoji, false, "", "", noAmount);
    const QString gridLabel = QStringLiteral("GrilleVersements:0:2");
    row("payment label: 10,000 letters", gridLabel, longLetters, true, "", longLetters, kSame);
    row("payment label: control characters", gridLabel, control, true, "", "a b  [2J", kSame);
    row("payment label: line break", gridLabel, lineBreak, true, "", "avant  après", kSame);
    row("payment label: semicolons", gridLabel, "a;b;c", false, "", "a;b;c", kSame);
    row("payment label: UTF-8 read as Latin-1", gridLabel, mojibake, false, "", mojibake, kSame);
    row("payment label: emoji", gridLabel, emoji, false, "", emoji, kSame);
    row("payment label: right-to-left marks", gridLabel, rtl, false, "", rtl, kSame);

    // The rate grid: a new period's date, then the rate of a new period dated 01/06/2020.
    const QString rateDate = QStringLiteral("GrilleTaux:+0:0");
    for (const QString &t : badDates + QStringList{longLetters, emoji})
        row("rate date: " + shortName(t), rateDate, t, t.size() > 100, "", "", kSame);
    const QString rateValue = QStringLiteral("GrilleTaux:+0:1");
    row("rate: 10,000 digits", rateValue, longDigits, true, "", "", kSame);
    row("rate: 1e308", rateValue, "1e308", false, "", "", kSame);
    row("rate: 1e39", rateValue, "1e39", false, "", "", kSame);
    row("rate: 10001", rateValue, "10001", false, "", "", kSame);
    row("rate: 9999", rateValue, "9999", false, "", " 9999,00", kOther);
    row("rate: negative", rateValue, "-50", false, "", " -50,00", kOther);
    // A period of rate 0 keeps the place it was typed in, after the table's last period,
    // where no date of the case reaches it.
    // The new last row of the table, at 0 %, comes before the end of the case.
    const QString zeroRateNote = QStringLiteral(
        "Le taux du 2e semestre 2020 ne figure pas dans la table : le dernier taux connu (0,00 %) est appliqué à "
        "partir du 01/07/2020.");
    row("rate: NaN reads as zero", rateValue, "NaN", false, "", " 0,00", kSame, {}, zeroRateNote);
    row("rate: emoji reads as zero", rateValue, emoji, false, "", " 0,00", kSame, {}, zeroRateNote);

    // The firm's identity: free texts, one line each in its file.
    for (const char *id : kIdentityFields) {
        const QString field = QString::fromUtf8(id);
        row(field + ": 10,000 letters", field, longLetters, true, "", longLetters, kSame);
        row(field + ": line break", field, lineBreak, true, "", lineBreak, kSame, {field + "=" + lineBreakStored});
        row(field + ": emoji", field, emoji, false, "", emoji, kSame);
    }
    row("TxtNom: control characters", "TxtNom", control, true, "", control, kSame);
    row("TxtNom: UTF-8 read as Latin-1", "TxtNom", mojibake, false, "", mojibake, kSame);
    row("TxtNom: right-to-left marks", "TxtNom", rtl, false, "", rtl, kSame);
    row("TxtNom: empty", "TxtNom", "", false, "", "", kSame);
}

void TestHostileFields::hostileEntry()
{
    QFETCH(QString, target);
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(QString, run);
    QFETCH(QStringList, reread);
    QFETCH(QString, rateNote);

    Window w;
    const QMap<QString, QString> before = w.snapshot();
    const std::optional<GridCell> cell = gridCell(w, target);
    QString targetKey = cell ? target.section(QLatin1Char(':'), 0, 0) : target;
    if (cell && cell->grid == w.payments() && cell->row == 0)
        targetKey = QStringLiteral("payment 1");
    QWidget *away = w.button("CmdAfficher");

    // Enter the field, fill it, leave it.
    QLineEdit *field = nullptr;
    if (cell) {
        if (cell->col == 1 && cell->row > 0) {
            // A figure counts once its line has a date: the line is given one first.
            clickCell(cell->grid, cell->row, 0);
            enter(gridEditor(cell->grid), cell->grid == w.rates() ? QStringLiteral("01/06/2020") : QStringLiteral("15/06/2020"), false);
        }
        clickCell(cell->grid, cell->row, cell->col);
        field = gridEditor(cell->grid);
        QVERIFY(field);
    } else if (target == QLatin1String("CmbDossier")) {
        field = w.fields()->caseNameBox()->lineEdit();
    } else {
        field = w.windowField(qPrintable(target));
        QVERIFY2(field, qPrintable(target));
    }
    if (!cell) {
        field->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    enter(field, text, pasted);
    if (!message.isEmpty())
        w.prompts.expectMessage(message, cell ? PromptIcon::Information : iconOf(message));
    if (cell && cell->grid == w.payments()) {
        // The next cell of the line: a date's complaint is told as the user moves on.
        clickCell(cell->grid, cell->row, cell->col == 0 ? 1 : 0);
        QCOMPARE(cellText(cell->grid, cell->row, cell->col), shown);
    } else {
        away->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        // A rate period, once complete, is sorted into its place and the current cell
        // goes with it.
        const QString now = cell ? cellText(cell->grid, cell->grid->currentRow(), cell->col) : field->text();
        if (shown.endsWith(QStringLiteral("…")))
            QVERIFY2(now.startsWith(shown.chopped(1)), qPrintable(now.left(80)));
        else
            QCOMPARE(now, shown);
    }
    QApplication::processEvents();
    QCOMPARE(w.verify(), QString());

    // Nothing else changed.
    const QMap<QString, QString> after = w.snapshot();
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (it.key() == targetKey)
            continue;
        // A refused end date takes the majoration date with it, as the order check says.
        if (target == QStringLiteral("TxtDateEchéance") && message == kEndBeforeStart
            && it.key() == QStringLiteral("TxtDateMajoration"))
            continue;
        // The majoration date goes with its rate.
        if (target == QStringLiteral("TxtTauxMajoration") && text.isEmpty()
            && it.key() == QStringLiteral("TxtDateMajoration"))
            continue;
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" changed to: ")
                                                                 + after.value(it.key()).left(80)));
    }

    // The case still computes, or the run says what stops it.
    const QString database = w.data() + QStringLiteral("/Base.db");
    QFile::remove(database);
    const bool computes = run == kSame || run == kOther;
    if (!computes)
        w.prompts.expectMessage(run, iconOf(run));
    else if (!rateNote.isEmpty())
        w.prompts.expectMessage(rateNote, PromptIcon::Information);
    w.button("CmdAfficher")->click();
    QApplication::processEvents();
    w.closeOtherWindows();
    QCOMPARE(w.verify(), QString());
    const std::optional<ResultTables> stored = readResultDatabase(database);
    if (!computes) {
        QVERIFY(!stored);
        return;
    }
    QVERIFY(stored);
    QVERIFY2(allFinite(*stored), "a statement with an infinite or undefined figure");
    if (run == kSame)
        QCOMPARE(stored->global.cumulInterets, baseInterest_);
    else
        QVERIFY(stored->global.cumulInterets != baseInterest_);
    QCOMPARE(stored->global.nomDossier, w.fields()->caseNameBox()->currentText());

    // Saved and read back, the case and the letterhead are what the window held.
    QMap<QString, QString> computed = w.snapshot(true);
    for (const QString &change : reread)
        computed[change.section(QLatin1Char('='), 0, 0)] = change.section(QLatin1Char('='), 1);
    if (w.fields()->caseNameBox()->currentText().isEmpty())
        return;
    // A figure the window let through that is no number is saved as typed; read back, it
    // is said unreadable and emptied (a majoration rate takes its date with it), rather than
    // read as its leading number.
    bool unreadable = false;
    for (const char *field : {"TxtMontantInitial", "TxtTauxMajoration", "TxtTauxPlus", "TxtTauxMultiplie"}) {
        const QString name = QString::fromLatin1(field);
        const QString saved = computed.value(name);
        if (saved.trimmed().isEmpty() || isDecimalText(saved))
            continue;
        unreadable = true;
        computed[name] = QString();
        if (name == QLatin1String("TxtTauxMajoration"))
            computed[QStringLiteral("TxtDateMajoration")] = QString();
    }
    if (unreadable)
        w.prompts.expectMessageStartingWith(QStringLiteral("Certaines données du dossier n'ont pas pu être lues :\n"),
                                            PromptIcon::Information);
    w.prompts.expectMessage(kCaseSaved, PromptIcon::Information);
    w.button("CmdEnregistrer")->click();
    QApplication::processEvents();
    QCOMPARE(w.verify(), QString());
    w.window->readIdentity();
    const QMap<QString, QString> reopened = w.snapshot(true);
    for (auto it = computed.begin(); it != computed.end(); ++it) {
        // Choosing the case puts its table back in the working file.
        if (it.key() == QLatin1String("GrilleTaux"))
            continue;
        QVERIFY2(reopened.value(it.key()) == it.value(),
                 qPrintable(it.key() + QStringLiteral(" read back as: ") + reopened.value(it.key()).left(80)
                            + QStringLiteral(" instead of: ") + it.value().left(80)));
    }
}

// The four output buttons on a case whose fields hold hostile texts: each one ends in its
// document, or in the message of the step that could not be done.
void TestHostileFields::everyOutputButtonRuns()
{
    Window w;
    w.fields()->caseNameBox()->setEditText(QString::fromUtf8("Dupré/\\:*?\"<>| \xF0\x9F\x92\xB6"));
    w.identityField("TxtNom")->setText(QString(10000, QLatin1Char('x')));
    const QString pdf = w.dir.filePath(QStringLiteral("releve.pdf"));
    const QString proposed = w.cases() + QStringLiteral("/Dupré_________ 💶.pdf");

    // A text in "Ajouter" that is no number stops every one of them before any document.
    w.windowField("TxtTauxPlus")->setText(QStringLiteral("NaN"));
    for (const char *button : {"CmdAfficher", "CmdImprimer", "CmdCréerPDF", "CmdCréerExcel"}) {
        w.prompts.expectMessage(QStringLiteral("« Ajouter » n'accepte qu'un nombre : « NaN » n'en est pas un."),
                                PromptIcon::Exclamation);
        w.button(button)->click();
        QApplication::processEvents();
        QVERIFY2(w.verify().isEmpty(), button);
        QVERIFY2(!anyOtherWindowShown(w), button);
    }
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(w.urls.opened.isEmpty());
    QVERIFY(!QFile::exists(w.data() + QStringLiteral("/Temp.xlsx")));
    w.windowField("TxtTauxPlus")->setText(QStringLiteral("-0"));

    w.button("CmdAfficher")->click();
    QApplication::processEvents();
    QVERIFY(anyOtherWindowShown(w));
    w.closeOtherWindows();

    for (const char *button : {"CmdImprimer", "CmdCréerPDF"}) {
        QFile::remove(pdf);
        w.prompts.expectSaveFileName(proposed, pdf);
        w.prompts.expectMessage(QStringLiteral("Le document PDF a été enregistré : ") + QDir::toNativeSeparators(pdf),
                                PromptIcon::Information);
        w.button(button)->click();
        QApplication::processEvents();
        QCOMPARE(w.verify(), QString());
        QFile written(pdf);
        QVERIFY2(written.open(QIODevice::ReadOnly), button);
        QVERIFY(written.read(5) == "%PDF-");
    }

    w.button("CmdCréerExcel")->click();
    QApplication::processEvents();
    QCOMPARE(w.urls.opened.size(), 1);
    QCOMPARE(w.urls.opened.first().toLocalFile(), w.data() + QStringLiteral("/Temp.xlsx"));
    QVERIFY(QFileInfo(w.data() + QStringLiteral("/Temp.xlsx")).size() > 0);
    QCOMPARE(w.verify(), QString());
}

// 950 payments on one day, the most the grid holds, read from a case file: every one in
// the grid in the file's order, every one in the statement, which owes what one payment
// of their sum would leave, and the case saved and read back as it was.
void TestHostileFields::paymentsOfOneDay()
{
    Window w;
    CaseData many = baseCase();
    many.name = QStringLiteral("Versements du même jour");
    many.payments.clear();
    Decimal sum;
    for (int i = 0; i < kMaxPayments; ++i) {
        const Decimal amount = -Decimal(10 + i % 7) - Decimal(i % 3) * Decimal("0.25");
        many.payments.push_back(PaymentLine{dmy("15/06/2020"), amount, QStringLiteral("Versement %1").arg(i + 1)});
        sum += amount;
    }
    CaseData one = many;
    one.name = QStringLiteral("Un seul versement");
    one.payments = {PaymentLine{dmy("15/06/2020"), sum, QStringLiteral("Somme")}};
    QVERIFY(saveCaseFile(w.cases(), QStringLiteral("Nombreux.dos"), many));
    QVERIFY(saveCaseFile(w.cases(), QStringLiteral("Un.dos"), one));
    const QByteArray written = [&] {
        QFile f(w.cases() + QStringLiteral("/Nombreux.dos"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    w.window->cases()->refreshCaseList();
    auto choose = [&w](const QString &name) {
        const int index = w.fields()->caseNameBox()->findText(name);
        QVERIFY(index >= 0);
        w.window->cases()->choose(index);
    };
    const QString database = w.data() + QStringLiteral("/Base.db");

    choose(one.name);
    w.button("CmdAfficher")->click();
    w.closeOtherWindows();
    const std::optional<ResultTables> single = readResultDatabase(database);
    QVERIFY(single);

    choose(many.name);
    const std::vector<PaymentLine> &grid = w.payments()->payments();
    for (int i = 0; i < kMaxPayments; ++i)
        QCOMPARE(paymentText(grid[std::size_t(i)]), paymentText(many.payments[std::size_t(i)]));
    QCOMPARE(w.payments()->item(kMaxPayments - 1, 2)->text(), QStringLiteral("Versement 950"));
    w.button("CmdAfficher")->click();
    QVERIFY(anyOtherWindowShown(w));
    w.closeOtherWindows();
    const std::optional<ResultTables> stored = readResultDatabase(database);
    QVERIFY(stored);
    QStringList labels;
    for (const DetailRow &row : stored->detail)
        if (row.libelle.startsWith(QStringLiteral("Versement ")))
            labels << row.libelle;
    QCOMPARE(labels.size(), kMaxPayments);
    QCOMPARE(labels.first(), QStringLiteral("Versement 1"));
    QCOMPARE(labels.last(), QStringLiteral("Versement 950"));
    QCOMPARE(stored->global.cumulInterets, single->global.cumulInterets);
    QCOMPARE(stored->global.solde, single->global.solde);
    // Some twenty pages of statement.
    QVERIFY(StatementReport(*stored, statementLayoutNamed(QStringLiteral("MoratixSansEntete3")), w.clock.today()).pageCountA4() >= 18);

    w.prompts.expectMessage(kCaseSaved, PromptIcon::Information);
    w.button("CmdEnregistrer")->click();
    QCOMPARE(w.verify(), QString());
    QFile saved(w.cases() + QStringLiteral("/Nombreux.dos"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), written);
    choose(one.name);
    choose(many.name);
    for (int i = 0; i < kMaxPayments; ++i)
        QCOMPARE(paymentText(grid[std::size_t(i)]), paymentText(many.payments[std::size_t(i)]));
    QCOMPARE(w.verify(), QString());
}

QTEST_MAIN(TestHostileFields)
#include "test_hostilefields.moc"

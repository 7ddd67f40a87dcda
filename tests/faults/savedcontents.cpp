/*
 * Builds two contents that can be told apart for each kind of saved file, and saves them with the
 * program's own save functions for the fault tests. caseContent, rateContent and identityContent
 * each take 0 or 1; saveContent picks the builder by kind and writes every file that filesSavedBy
 * lists for it. kindName and kindFromName turn a kind into the word the save worker takes on its
 * command line and back.
 */
#include "savedcontents.h"

#include "core/calc/ratetablekind.h"
#include "core/casefiles/casefilewriter.h"
#include "core/rates/ratetablefiles.h"
#include "core/rates/ratetablesaving.h"
#include "support/samplecase.h"

#include <QDir>

namespace moratix::test {

// Large enough that a save takes a few writes of the file system, so that a kill can land
// in the middle of one.
CaseData caseContent(int which)
{
    // Content 1 differs from content 0 in amount, end date, capitalisation flag, number of
    // payments and their labels, so neither content can be taken for the other.
    CaseData c = sampleCase(QStringLiteral("Dupont"),
                            which == 0 ? QStringLiteral("12 345,67") : QStringLiteral("98 765 432,10"),
                            QStringLiteral("01/02/2021"),
                            which == 0 ? QStringLiteral("31/12/2022") : QStringLiteral("30/06/2025"));
    c.judgmentDate = QStringLiteral("15/03/2021");
    c.majorationRate = QStringLiteral("5,00");
    c.anatocisme = which == 1;
    c.affectation = true;
    // Payment i of content 0 falls 2i days after 01/03/2021 with amount -(100 + i): i = 3 gives
    // 07/03/2021 and -103; content 1 uses 55.5 + i.
    const int count = which == 0 ? 150 : 420;
    for (int i = 0; i < count; ++i)
        c.payments.push_back({Date::fromYmd(2021, 3, 1).plusDays(2 * i), which == 0 ? Decimal(-100 - i) : Decimal("55.5") + Decimal(i),
                              which == 0 ? QStringLiteral("Acompte %1").arg(i) : QStringLiteral("Frais d'huissier n° %1").arg(i)});
    return c;
}

WorkingRateTables rateContent(int which)
{
    WorkingRateTables tables;
    // Rows start on 01/01/1950 and step 30 days; content 0 has 240 rows all at 3.15, content 1 has
    // 600 rows whose rate changes with each row.
    const int count = which == 0 ? 240 : 600;
    for (int i = 0; i < count; ++i)
        tables.working.rows.push_back({Date::fromYmd(1950, 1, 1).plusDays(30 * i), which == 0 ? Decimal("3.15") : Decimal("0.5") + Decimal::fromScaled(i, 2)});
    return tables;
}

IdentityFileContent identityContent(int which)
{
    IdentityFileContent content;
    content.identity.name = which == 0 ? QStringLiteral("Cabinet Martin") : QStringLiteral("SCP Dupré, Lefèvre & associés");
    content.identity.address1 = which == 0 ? QStringLiteral("1 rue de la Paix") : QStringLiteral("128 boulevard Haussmann");
    content.identity.postalCode = QStringLiteral("75008");
    content.identity.town = QStringLiteral("Paris");
    // Content 0 leaves the email empty, so the two contents also differ in whether that field is
    // filled.
    content.identity.email = which == 0 ? QString() : QStringLiteral("contact@cabinet.example");
    // Both contents name the same table file, so only the identity fields tell them apart.
    content.rateTableFile = kFranceTableFileName;
    return content;
}

// The final return {} is reached only for a value outside the three enumerators.
QStringList filesSavedBy(SavedKind kind)
{
    switch (kind) {
    case SavedKind::Case: return {QStringLiteral("Dupont.dos"), kWorkingCopyName};
    case SavedKind::RateTable: return {kWorkingRateFileName, kFranceTableFileName, RateTableKind::professionals().fileName()};
    case SavedKind::Identity: return {kIdentityFileName};
    }
    return {};
}

bool saveContent(SavedKind kind, const QString &folder, int which)
{
    switch (kind) {
    case SavedKind::Case: {
        // saveCaseFile runs first and its result is kept, so writeWorkingCopy runs even when the
        // case file fails, and the && then reports a failure of either.
        const CaseData c = caseContent(which);
        const bool saved = saveCaseFile(folder, QStringLiteral("Dupont.dos"), c);
        return writeWorkingCopy(folder, c) && saved;
    }
    case SavedKind::RateTable: {
        WorkingRateTables tables = rateContent(which);
        // Same order as the case branch: the working file is saved first, so the table copy is
        // attempted whatever that save returned.
        const bool working = saveWorkingRateTable(tables, QDir(folder).filePath(kWorkingRateFileName));
        // France, professionals: the chosen table and the variant's own file.
        return saveModifiedRateTable(folder, kFranceTableFileName, RateTableKind::professionals()) && working;
    }
    case SavedKind::Identity:
        return writeIdentityFile(QDir(folder).filePath(kIdentityFileName), identityContent(which));
    }
    return false;
}

QString kindName(SavedKind kind)
{
    switch (kind) {
    case SavedKind::Case: return QStringLiteral("case");
    case SavedKind::RateTable: return QStringLiteral("rates");
    case SavedKind::Identity: return QStringLiteral("identity");
    }
    return QString();
}

// Tries the three kinds in turn against their names; on an unknown name it returns false and
// leaves kind untouched.
bool kindFromName(const QString &name, SavedKind &kind)
{
    for (SavedKind k : {SavedKind::Case, SavedKind::RateTable, SavedKind::Identity})
        if (kindName(k) == name) {
            kind = k;
            return true;
        }
    return false;
}

} // namespace moratix::test

/*
 * Reads the fuzz bytes as the firm's identity file, over a base whose fax, rate table file and
 * country are already set. A file too short to reach a field must leave that field as it was in
 * the base. What was read is then written to a second file and read back. It must match, apart
 * from line breaks, which the writer turns into blanks.
 */
#include "fuzzentries.h"
#include "fuzzscratch.h"

#include "core/common/textfile.h"
#include "core/statement/identityfile.h"

namespace moratix::fuzz {

namespace {

// Each field is one line of the file: the writer turns a line break inside one into a blank.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Gives the content in the form the writer stores it, so it can be compared with what is read
// back.
IdentityFileContent asWritten(IdentityFileContent c)
{
    for (QString *text : {&c.identity.name, &c.identity.address1, &c.identity.address2, &c.identity.postalCode,
                          &c.identity.town, &c.identity.telephone, &c.identity.fax, &c.identity.email,
                          &c.rateTableFile})
        *text = oneLine(*text);
    return c;
}

QString identityDifference(const IdentityFileContent &a, const IdentityFileContent &b)
{
    const struct {
        const char *field;
        const QString &x, &y;
    } texts[] = {{"name", a.identity.name, b.identity.name},
                 {"address 1", a.identity.address1, b.identity.address1},
                 {"address 2", a.identity.address2, b.identity.address2},
                 {"postal code", a.identity.postalCode, b.identity.postalCode},
                 {"town", a.identity.town, b.identity.town},
                 {"telephone", a.identity.telephone, b.identity.telephone},
                 {"fax", a.identity.fax, b.identity.fax},
                 {"email", a.identity.email, b.identity.email},
                 {"rate table file", a.rateTableFile, b.rateTableFile}};
    // The first differing text field is reported, cut to 60 characters on each side.
    for (const auto &t : texts)
        if (t.x != t.y)
            return QStringLiteral("%1 \"%2\" became \"%3\"").arg(QLatin1String(t.field), t.x.left(60), t.y.left(60));
    // The country is compared as a number after all the texts match.
    if (a.countryIndex != b.countryIndex)
        return QStringLiteral("country %1 became %2").arg(a.countryIndex).arg(b.countryIndex);
    return QString();
}

} // namespace

QString fuzzIdentityFile(const uint8_t *data, std::size_t size)
{
    const QString path = scratchPath(QStringLiteral("identite.txt"));
    if (!writeRawFile(path, inputBytes(data, size)))
        return QString();
    // Over fields already filled, as for a new case: a short file leaves the rest.
    IdentityFileContent base;
    // The fax, rate table file and country start with values the file must override to change
    // them.
    base.identity.fax = QStringLiteral("§");
    base.rateTableFile = QStringLiteral("Taux1Belgique.txt");
    base.countryIndex = 1;
    const std::optional<IdentityFileContent> read = readIdentityFile(path, base);
    if (!read)
        return QStringLiteral("a readable identity file could not be read");
    // The raw file's line count tells which fields it could have set. A five-line file, for
    // example, must keep the fax "§" and country 1.
    const qsizetype lines = readTextLines(path)->size();
    if (lines < 7 && read->identity.fax != base.identity.fax)
        return QStringLiteral("a file without a fax line changed the fax");
    if (lines < 11 && read->countryIndex != base.countryIndex)
        return QStringLiteral("a file without a country line changed the country");

    const QString copy = scratchPath(QStringLiteral("identite-copie.txt"));
    // A copy that cannot be written is passed over rather than reported.
    if (!writeIdentityFile(copy, *read))
        return QString();
    // The copy is read without a base, so every field comes from the written file.
    const std::optional<IdentityFileContent> reread = readIdentityFile(copy);
    if (!reread)
        return QStringLiteral("a written identity file could not be read");
    if (const QString difference = identityDifference(asWritten(*read), *reread); !difference.isEmpty())
        return QStringLiteral("written and read back, ") + difference;
    return QString();
}

} // namespace moratix::fuzz

/*
 * Reads and writes the firm's identity file, one field per line. Reading lays the lines found over
 * a given content, so a short file leaves the later fields as they were. readIdentityFileOrWarn
 * adds the user's message when reading fails. Writing puts out the eight letterhead fields, an
 * empty ninth line, the rate table file and the country index, in the order the reader's indices
 * expect.
 */
#include "identityfile.h"

#include "core/common/filetargets.h"
#include "core/common/numbermasks.h"
#include "core/common/prompts.h"
#include "core/common/settings.h"
#include "core/common/textfile.h"

#include <QFileInfo>

namespace moratix {

std::optional<IdentityFileContent> readIdentityFile(const QString &path, IdentityFileContent content)
{
    // Read as the case files are: a pipe never answers and a device never ends.
    if (!isRegularFile(path) || QFileInfo(path).size() > kMaxInputTextBytes)
        return std::nullopt;
    const std::optional<QStringList> lines = readTextLines(path);
    if (!lines)
        return std::nullopt;
    QString *fields[] = {&content.identity.name,     &content.identity.address1,
                         &content.identity.address2, &content.identity.postalCode,
                         &content.identity.town,     &content.identity.telephone,
                         &content.identity.fax,      &content.identity.email};
    // A 3-line file fills name, address1 and address2; every other field keeps its value from
    // `content`.
    const int n = static_cast<int>(lines->size());
    for (int i = 0; i < 8 && i < n; ++i)
        *fields[i] = lines->at(i);
    // Index 8 is the blank line writeIdentityFile puts out, and it is never read.
    if (n > 9)
        content.rateTableFile = lines->at(9);
    if (n > 10)
        content.countryIndex = settings::toInt16(lines->at(10));
    return content;
}

IdentityFileContent readIdentityFileOrWarn(const QString &path, const IdentityFileContent &current, Prompts &prompts)
{
    if (std::optional<IdentityFileContent> read = readIdentityFile(path, current))
        return *read;
    // On failure the message is shown once and the caller's content comes back unchanged.
    prompts.message(kIdentityFileNotFound, PromptIcon::None);
    return current;
}

namespace {

// Each field is one line of the file: a line break pasted into one would push every later
// field onto the next one's line.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

bool writeIdentityFile(const QString &path, const IdentityFileContent &c)
{
    const FirmIdentity &id = c.identity;
    // This order must match fields[] and indices 9 and 10 in readIdentityFile.
    return writeTextLines(path, {oneLine(id.name), oneLine(id.address1), oneLine(id.address2),
                                 oneLine(id.postalCode), oneLine(id.town), oneLine(id.telephone),
                                 oneLine(id.fax), oneLine(id.email), QString(), oneLine(c.rateTableFile),
                                 printFormInteger(c.countryIndex)});
}

} // namespace moratix

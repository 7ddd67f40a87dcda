/*
 * Splits the fuzz bytes at NUL bytes into command-line arguments after a program name and parses
 * them as moratix-calc does. It checks that the parser gives either options or an error, never
 * both. Any options it accepts must ask for something to do, carry readable dates and name only
 * known settings.
 */
#include "fuzzentries.h"
#include "fuzzscratch.h"

#include "cli/clioptions.h"
#include "core/common/date.h"

namespace moratix::fuzz {

QString fuzzCliOptions(const uint8_t *data, std::size_t size)
{
    // The arguments as QCoreApplication hands them over: local 8-bit, program name first.
    QStringList arguments{QStringLiteral("moratix-calc")};
    const QByteArray bytes = inputBytes(data, size);
    // Splitting an empty array would still give one empty argument, so an empty input passes only
    // the program name. For "a\0b" the arguments are "a" and "b".
    if (!bytes.isEmpty())
        for (const QByteArray &argument : bytes.split('\0'))
            arguments << QString::fromLocal8Bit(argument);

    const cli::ParsedOptions parsed = cli::parseOptions(arguments);
    if (parsed.options.has_value() == !parsed.error.isEmpty())
        return QStringLiteral("options and error: exactly one of them is expected");
    if (!parsed.options)
        return QString();
    const cli::CliOptions &o = *parsed.options;
    // Accepted options must name a case file, a JSON target or help.
    if (!o.help && o.cases.empty() && o.toJsonFile.isEmpty())
        return QStringLiteral("no case file and no help accepted");
    if (!o.until.isEmpty() && !parseDate(o.until))
        return QStringLiteral("an unreadable --until accepted: ") + o.until.left(60);
    // The calculator takes a given date for granted.
    if (!o.today.isEmpty() && !parseDate(o.today))
        return QStringLiteral("an unreadable --today accepted: ") + o.today.left(60);
    // These four are the only setting names that may be overridden.
    const QStringList known = {QStringLiteral("Anatocisme"), QStringLiteral("Capitaliser"), QStringLiteral("Monnaie"),
                               QStringLiteral("Entete")};
    for (const QString &name : o.settingOverrides.keys())
        if (!known.contains(name))
            return QStringLiteral("an unknown setting accepted: ") + name.left(60);
    return QString();
}

} // namespace moratix::fuzz

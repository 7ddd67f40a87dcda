#pragma once

#include <QRegularExpression>
#include <QString>

namespace moratix::cli {

// A field of moratix-calc's ";"-separated output, quoted only when it must be, so that a
// French spreadsheet opens it as it is: a ";", a quote or a line break inside it would
// otherwise split the line.
// A text that starts as a formula does (=, +, - or @) gets a leading apostrophe: a
// spreadsheet opening the file would otherwise run it, and a case's label is anyone's text.
// A signed figure ("+1,50 %", "-2 005,11") calls nothing and stays a figure.
inline QString csvField(QString text)
{
    static const QRegularExpression figure(QStringLiteral("^[+-][0-9][0-9 \u00a0\u202f]*(,[0-9]+)?( ?%)?$"));
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.front()) && !figure.match(text).hasMatch())
        text.prepend(QLatin1Char('\''));
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace moratix::cli

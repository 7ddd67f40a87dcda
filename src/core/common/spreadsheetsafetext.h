#pragma once

#include <QRegularExpression>
#include <QString>

namespace moratix {

// A text for a spreadsheet cell: one that starts as a formula does (=, +, - or @) gets a
// leading apostrophe, which the spreadsheet takes as "this is text"; it would otherwise run
// it, and a case's label is anyone's text. A signed figure ("+1,50 %", "-2 005,11") calls
// nothing and stays a figure.
inline QString spreadsheetSafeText(QString text)
{
    static const QRegularExpression figure(QStringLiteral("^[+-][0-9][0-9 \u00a0\u202f]*(,[0-9]+)?( ?%)?$"));
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.front()) && !figure.match(text).hasMatch())
        text.prepend(QLatin1Char('\''));
    return text;
}

} // namespace moratix

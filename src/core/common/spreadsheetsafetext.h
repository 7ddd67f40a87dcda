#pragma once

#include <QRegularExpression>
#include <QString>

namespace moratix {

// Whether a spreadsheet would take the text for a formula and run it: it starts as one does
// (=, +, - or @). A signed figure ("+1,50 %", "-2 005,11") calls nothing and stays a figure.
inline bool startsAsFormula(const QString &text)
{
    static const QRegularExpression figure(QStringLiteral("^[+-][0-9][0-9 \u00a0\u202f]*(,[0-9]+)?( ?%)?$"));
    return !text.isEmpty() && QStringLiteral("=+-@").contains(text.front()) && !figure.match(text).hasMatch();
}

// A text for a spreadsheet cell: one that starts as a formula gets a leading apostrophe,
// which the spreadsheet takes as "this is text"; a case's label is anyone's text.
inline QString spreadsheetSafeText(QString text)
{
    if (startsAsFormula(text))
        text.prepend(QLatin1Char('\''));
    return text;
}

} // namespace moratix

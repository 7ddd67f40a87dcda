#pragma once

#include "core/common/spreadsheetsafetext.h"

#include <QString>

namespace moratix::cli {

// A field of moratix-calc's ";"-separated output, quoted only when it must be, so that a
// French spreadsheet opens it as it is: a ";", a quote or a line break inside it would
// otherwise split the line.
// A text that starts as a formula does is kept from running (spreadsheetSafeText).
inline QString csvField(QString text)
{
    text = spreadsheetSafeText(text);
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace moratix::cli

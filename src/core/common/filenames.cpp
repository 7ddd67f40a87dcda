#include "filenames.h"

#include <QRegularExpression>

namespace moratix {

QString fileNameFrom(const QString &name)
{
    static const QString kRefused = QStringLiteral("/\\:*?\"<>|");
    QString out;
    for (const QChar c : name.trimmed())
        out += (kRefused.contains(c) || c.category() == QChar::Other_Control) ? QLatin1Char('_') : c;
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    out = out.trimmed().left(120);
    // Windows drops trailing dots and blanks from a name, so "Dupont." would be written as
    // "Dupont", and it opens its devices for "CON", "NUL" or "LPT1" with any extension.
    while (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (device.match(out).hasMatch())
        out.prepend(QLatin1Char('_'));
    return out.isEmpty() ? QStringLiteral("Moratix") : out;
}

} // namespace moratix

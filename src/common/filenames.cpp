/*
 * Makes a usable file name from free text: forbidden characters and controls become "_", leading
 * dots are dropped, and an empty result becomes "Moratix".
 */
#include "filenames.h"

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
    return out.isEmpty() ? QStringLiteral("Moratix") : out;
}

} // namespace moratix

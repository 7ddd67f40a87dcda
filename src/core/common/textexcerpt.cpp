/*
 * Cuts a text to 40 characters, replaces control characters with "?", and adds "…" only when
 * something was cut.
 */
#include "textexcerpt.h"

namespace moratix {

QString textExcerpt(const QString &text)
{
    constexpr int kMaxShown = 40;
    QString out = text.left(kMaxShown);
    for (QChar &c : out)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    return text.size() <= kMaxShown ? out : out + QStringLiteral("…");
}

} // namespace moratix

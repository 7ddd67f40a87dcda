/*
 * Fits a title to a width by shrinking its type in half-point steps; when the smallest size still
 * overflows, it breaks the title into two lines and shrinks those again from the design size.
 */
#include "titlefit.h"

#include <QFontMetricsF>

namespace moratix {

namespace {

double widest(const QStringList &lines, const QFont &font, QPaintDevice *device)
{
    const QFontMetricsF metrics(font, device);
    double w = 0;
    for (const QString &line : lines)
        w = std::max(w, metrics.horizontalAdvance(line));
    return w;
}

// Two lines, the break at the blank that leaves the longer line shortest.
QStringList twoLines(const QString &title, const QFont &font, QPaintDevice *device)
{
    QStringList best{title};
    double bestWidth = widest(best, font, device);
    // at > 0 skips a blank at the very start; if no split is narrower than the whole title, the
    // title stays on one line.
    for (int at = title.indexOf(QLatin1Char(' ')); at > 0; at = title.indexOf(QLatin1Char(' '), at + 1)) {
        const QStringList split{title.left(at), title.mid(at + 1)};
        const double w = widest(split, font, device);
        if (w < bestWidth) {
            best = split;
            bestWidth = w;
        }
    }
    return best;
}

} // namespace

FittedTitle fitTitle(const QString &title, const QFont &design, double smallest, double width, QPaintDevice *device)
{
    FittedTitle fitted{design, {title}};
    constexpr double kStep = 0.5;
    // Example: design 14 pt, smallest 11 pt gives at most six steps, 13.5 down to 11.
    while (widest(fitted.lines, fitted.font, device) > width && fitted.font.pointSizeF() - kStep >= smallest)
        fitted.font.setPointSizeF(fitted.font.pointSizeF() - kStep);
    // Even at the smallest size on two lines the title may still be wider than `width`; it is
    // returned as it is.
    if (widest(fitted.lines, fitted.font, device) > width) {
        fitted.font = design;
        fitted.lines = twoLines(title, fitted.font, device);
        while (widest(fitted.lines, fitted.font, device) > width && fitted.font.pointSizeF() - kStep >= smallest)
            fitted.font.setPointSizeF(fitted.font.pointSizeF() - kStep);
    }
    return fitted;
}

} // namespace moratix

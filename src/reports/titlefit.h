#pragma once

#include <QFont>
#include <QStringList>

class QPaintDevice;

namespace moratix {

// A title as it is drawn across a width: its font and its lines.
struct FittedTitle {
    QFont font;
    QStringList lines;
};

// The title in `design` when it fits `width` on `device`; else in smaller type, down to
// `smallest` points; else on two lines broken between words near its middle, so that no
// title runs off the page, however long the template's wording.
FittedTitle fitTitle(const QString &title, const QFont &design, double smallest, double width, QPaintDevice *device);

} // namespace moratix

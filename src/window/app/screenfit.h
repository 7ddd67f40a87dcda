#pragma once

class QWidget;

namespace moratix {

// On a screen too short for the window, every control of `root` gets its top, its height
// and the font size scaled by `factor`, except those listed in `keep` (the calendar keeps
// its size to stay usable). Controls are placed at fixed positions, so scaling their
// geometry is what shrinks the window.
void fitToScreenHeight(QWidget *root, double factor, const QWidget *keep = nullptr);

} // namespace moratix

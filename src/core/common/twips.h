#pragma once

namespace moratix {

// The window was laid out in twips, 15 to a pixel at 100 % scaling. A size that falls
// between two pixels takes the nearer one, so that the design's sums stay close to what
// it drew.
constexpr int twipsToPixels(int twips) { return (twips + 7) / 15; }

} // namespace moratix

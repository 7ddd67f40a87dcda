#pragma once

namespace moratix {

// What the output buttons hand to the run and on to output.
enum class OutputMode : int { Display = 1, Print = 2, Pdf = 3, Spreadsheet = 4, Clipboard = 5 };

} // namespace moratix

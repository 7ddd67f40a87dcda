#pragma once

namespace moratix {

// What a text of blanks alone is to a place that takes typed dates or figures. A case field
// takes it as typed, to be refused like any other text that reads as nothing; a grid cell
// takes it as a cell emptied.
enum class BlankEntry { Refused, Empty };

} // namespace moratix

/*
 * The flag is set before the signal is emitted, so slots see requested() true.
 */
#include "downloadstop.h"

namespace moratix {

void DownloadStop::request()
{
    requested_ = true;
    emit stopRequested();
}

} // namespace moratix

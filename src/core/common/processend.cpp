/*
 * Flushes every C stream, then ends the process without exit-time clean-up, on Windows through
 * TerminateProcess first.
 */
#include "processend.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace moratix {

void endProcessNow(int status)
{
    std::fflush(nullptr);
#ifdef Q_OS_WIN
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
#endif
    std::_Exit(status);
}

} // namespace moratix

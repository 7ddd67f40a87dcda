#include "runningprogrammark.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace moratix {

RunningProgramMark::RunningProgramMark()
{
#ifdef Q_OS_WIN
    // Several Moratix processes share the one mutex: each holds a handle, none owns it.
    handle_ = CreateMutexW(nullptr, FALSE, kRunningProgramMarkName);
#endif
}

RunningProgramMark::~RunningProgramMark()
{
#ifdef Q_OS_WIN
    if (handle_)
        CloseHandle(handle_);
#endif
}

} // namespace moratix

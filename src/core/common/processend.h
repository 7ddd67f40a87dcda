#pragma once

namespace moratix {

// Ends the process at once with `status`, once everything it had to write is written and
// its windows are gone: the C library's and Qt's exit-time clean-up is skipped. Qt's
// name-lookup threads may still be waiting on a slow name server for a site asked at
// start-up; the ordinary exit waits for them, and on Windows, which stops those threads
// before the libraries' clean-up, that wait never ends: the process stayed alive with no
// window.
[[noreturn]] void endProcessNow(int status);

} // namespace moratix

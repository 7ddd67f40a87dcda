// These programs start the window some three hundred times, and every start-up writes and
// syncs some sixty small files that the test throws away: the syncs only make the run wait
// on whatever else the machine is writing. What survives a crash is tested elsewhere
// (tests/faults), so here they return at once. A definition in the executable comes before
// the C library's for every shared library of the process, Qt's and SQLite's included.

#include <unistd.h>

#if defined(__linux__) && defined(__GLIBC__)
extern "C" int fdatasync(int) { return 0; }
extern "C" int fsync(int) { return 0; }
#endif

// The libFuzzer side of one entry: MORATIX_FUZZ_ENTRY names it. A property that did not
// hold is turned into a crash, which libFuzzer keeps as its reproducer.

#include "fuzzentries.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // moratix-calc runs inside an application object, as every Qt program does.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString broken = moratix::fuzz::MORATIX_FUZZ_ENTRY(data, size);
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "\n==moratix== property broken: %s\n", broken.toUtf8().constData());
        std::abort();
    }
    return 0;
}

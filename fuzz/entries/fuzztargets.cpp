/*
 * Pairs each fuzz entry with the name used for its fixtures folder and its fuzzer. The fuzzers and
 * the regression test both look entries up in this one list.
 */
#include "fuzzentries.h"

namespace moratix::fuzz {

const std::vector<FuzzTarget> &fuzzTargets()
{
    static const std::vector<FuzzTarget> targets = {
        {"casefile", fuzzCaseFile},       {"ratetable", fuzzRateTable},
        {"ratedownload", fuzzDownloadedTable}, {"identityfile", fuzzIdentityFile},
        {"clioptions", fuzzCliOptions},   {"calculation", fuzzCalculation},
        {"casejson", fuzzCaseJson},       {"signature", fuzzSignature},
    };
    return targets;
}

} // namespace moratix::fuzz

#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace moratix::fuzz {

// One entry per reader of outside data. Each takes the raw bytes of one input, feeds them
// to the reader as the program would, and checks what must hold whatever the bytes are.
// It returns the first property that did not hold, in a sentence, or an empty text when
// all held; a crash, a hang or a sanitizer report is the other kind of finding. The
// fuzzers and the regression test of the kept inputs call the same entries.

// A case file: read from its lines and from disk with the older-layout rewrite; once read,
// saving it and reading it back must give the same case.
QString fuzzCaseFile(const uint8_t *data, std::size_t size);

// A rate file: the table read, its lookups, its saved lines read back, the repeated rows
// dropped, and the working file loaded and saved.
QString fuzzRateTable(const uint8_t *data, std::size_t size);

// A downloaded table put in place: afterwards the target is untouched or a valid table.
QString fuzzDownloadedTable(const uint8_t *data, std::size_t size);

// The firm's identity file, and its write and read back.
QString fuzzIdentityFile(const uint8_t *data, std::size_t size);

// A case written as JSON; once read, writing it as JSON and reading that back must give
// the same JSON again.
QString fuzzCaseJson(const uint8_t *data, std::size_t size);

// moratix-calc's command line, split into arguments at the NUL bytes.
QString fuzzCliOptions(const uint8_t *data, std::size_t size);

// A signature file of the site, checked against a file and key signed with minisign: a
// signature that verifies vouches for that file and its trusted comment, nothing else.
QString fuzzSignature(const uint8_t *data, std::size_t size);

// A whole moratix-calc run of the bytes as a case file, with the shipped rate tables. The
// input's length picks the run's answers and settings, so the mutations reach them too.
QString fuzzCalculation(const uint8_t *data, std::size_t size);

struct FuzzTarget {
    const char *name; // the fixtures' folder and the fuzzer's name
    QString (*entry)(const uint8_t *, std::size_t);
};

const std::vector<FuzzTarget> &fuzzTargets();

} // namespace moratix::fuzz

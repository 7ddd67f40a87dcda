#pragma once

namespace moratix::cli {

// Standard error sent nowhere for as long as it lives. The workbook library and Qt print
// their own lines there (in English, of their own files) when a document cannot be
// written; moratix-calc says the failure itself, in a message that names the document.
class SilencedStandardError {
public:
    SilencedStandardError();
    ~SilencedStandardError();
    SilencedStandardError(const SilencedStandardError &) = delete;
    SilencedStandardError &operator=(const SilencedStandardError &) = delete;

private:
    int saved_ = -1; // standard error's own descriptor, put back at the end
};

} // namespace moratix::cli

#pragma once

#include <QStringList>

namespace moratix {

struct CaseData;
struct RunOutcome;

// The rate notes the window has last put in a message box. Every statement carries its
// notes; the box only makes sure they are seen, so it comes once for a case and its table,
// not after every output of them, and again when the case's dates or its table change,
// which changes what the notes say or cover.
class RateNotesSaid {
public:
    // True when the run's notes are to be said: it has some, and they were not the last
    // ones said for the same case, dates and table. Remembers them as said.
    bool sayNow(const CaseData &caseData, const RunOutcome &outcome);

private:
    QStringList last_;
};

} // namespace moratix

#pragma once

#include "calc/calculationinput.h"
#include "calc/casedata.h"
#include "calc/ratetable.h"
#include "output/resulttables.h"

namespace moratix::bench {

RateTable individualsTable();

// 5 years, 12 payments, yearly capitalisation, a majoration.
CaseData typicalCase();

// The most the window allows: 950 payments from 1990 to 2069, yearly capitalisation,
// a majoration.
CaseData largestCase();

// A long day-by-day statement: interest stretches with a payment every ten lines.
ResultTables longStatement(int lines);

// The engine's input for a case, as the calculation run takes it.
CalculationInput inputOf(const CaseData &caseData);

} // namespace moratix::bench

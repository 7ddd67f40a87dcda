#pragma once

#include "core/calc/calculationinput.h"
#include "core/calc/casedata.h"
#include "core/calc/ratetable.h"
#include "core/statement/resulttables.h"

#include <vector>

namespace moratix::bench {

RateTable individualsTable();

// 5 years, 12 payments, yearly capitalisation, a majoration.
CaseData typicalCase();

// The most the window allows: 950 payments from 1990 to 2069, yearly capitalisation,
// a majoration.
CaseData largestCase();

// A long day-by-day statement: interest stretches with a payment every ten lines.
ResultTables longStatement(int lines);

// `count` cases as a firm's folder holds them, the same ones every run: principals from
// 500 to 500 000 with cents, periods of two months to six years between 2010 and 2026,
// the individuals', professionals' and ECB tables, a third with a judgment and its
// majoration, some capitalised, up to six payments and now and then a charge.
std::vector<CaseData> variedCases(int count);

// The engine's input for a case, as the calculation run takes it.
CalculationInput inputOf(const CaseData &caseData);

} // namespace moratix::bench

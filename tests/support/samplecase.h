#pragma once

#include "core/calc/casedata.h"
#include "core/calc/ratetablekind.h"

#include <QString>

namespace moratix::test {

// A case as the tests write one: its name, its amount, the period it runs over and its rate
// table, each as the user types it. Every other field is left empty for the test to set
// what it looks at.
inline CaseData sampleCase(const QString &name, const QString &amount, const QString &start,
                           const QString &end = QString(), const RateTableKind &kind = RateTableKind())
{
    CaseData c;
    c.name = name;
    c.initialAmount = amount;
    c.startDate = start;
    c.endDate = end;
    c.tableKind = kind;
    return c;
}

} // namespace moratix::test

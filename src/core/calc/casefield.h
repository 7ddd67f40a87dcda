#pragma once

namespace moratix {

// The case's fields, in the window's order. A run that stops on a field names it, and the
// window sends the user back there.
enum class CaseField : int {
    Name, InitialAmount, JudgmentDate, ApplicationDate, StartDate, EndDate, MajorationRate, MajorationDate,
    CapitalisationDate, Capitalisation, PaymentsToInterestFirst, L211,
    Count, // how many there are
    None,  // no field: a run stopped on nothing the user can mend in one place
};

constexpr int fieldIndex(CaseField f) { return static_cast<int>(f); }

constexpr bool isDateField(CaseField f)
{
    return f == CaseField::JudgmentDate || f == CaseField::ApplicationDate || f == CaseField::StartDate
        || f == CaseField::EndDate || f == CaseField::MajorationDate || f == CaseField::CapitalisationDate;
}

} // namespace moratix

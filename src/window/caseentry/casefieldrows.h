#pragma once

#include "core/calc/casedata.h"
#include "core/calc/casefield.h"

#include <QString>
#include <vector>

namespace moratix {

// Positions inside the frame, in pixels (15 twips each).
constexpr int kLabelX = 12;
constexpr int kFieldX = 232;
constexpr int kFirstRowY = 26;
constexpr int kRowStep = 28;
constexpr int kRowHeight = 22;

constexpr int rowY(int row) { return kFirstRowY + row * kRowStep; }

// Where Enter sends the focus from a field, besides another field: nowhere, or on to the
// "Afficher" button, which ends the chain.
constexpr CaseField kEnterStays = CaseField::None;
constexpr CaseField kEnterShows = CaseField::Count;

// The frame's fields, in the order they are made (the Tab order): what each is called, the
// row it stands on, its width, where Enter sends the focus from it, and the text or the box
// of the case it holds. A box has its text beside it instead of a label.
struct CaseFieldRow {
    CaseField field;
    const char *objectName;
    int row;
    int width;
    CaseField enterTo;
    QString CaseData::*text;
    bool CaseData::*box;
    const char *labelName; // none for the boxes, and for the date the Anatocisme box heads
    const char *labelText;
    const char *tip;
};

// The labels' width, and the Anatocisme box's, which stands where a label would.
constexpr int kLabelWidth = kFieldX - kLabelX - 4;

// Every row, in the order the fields are made.
const std::vector<CaseFieldRow> &caseFieldRows();

// The row of a field; null for a field the frame does not hold.
const CaseFieldRow *rowOf(CaseField f);

} // namespace moratix

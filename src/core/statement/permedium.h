#pragma once

#include <QString>

namespace moratix {

// The outputs that print the statement for a reader: the page (PDF, paper, preview), the
// workbook and moratix-calc's text. The CSV and the JSON carry the result columns instead.
enum class Medium { Page, Workbook, Text };

// Something each output may have its own of: most are the same everywhere, some have long
// differed between the outputs, and firms compare their files with older ones, so each
// output keeps what it has always had.
template <typename T>
struct PerMedium {
    T page, workbook, text;

    static PerMedium same(const T &everywhere) { return {everywhere, everywhere, everywhere}; }

    const T &on(Medium medium) const
    {
        switch (medium) {
        case Medium::Workbook: return workbook;
        case Medium::Text: return text;
        case Medium::Page: break;
        }
        return page;
    }
};

// A text as each output prints it.
using Wording = PerMedium<QString>;

} // namespace moratix

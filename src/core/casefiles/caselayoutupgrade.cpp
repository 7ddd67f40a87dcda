#include "caselayoutupgrade.h"

#include "core/common/numberparse.h"

namespace moratix {

namespace {

const QString kVrai = QStringLiteral("Vrai");
const QString kFaux = QStringLiteral("Faux");

// The case name is the only free text of the header: a case called "Vrai" or "Dupont;
// Durand" must not be taken for a check box line or for the start of the payments.
// It is line 2 of a file marked "*", line 1 of the oldest files.
int nameLineIndex(const QStringList &lines)
{
    return !lines.isEmpty() && lines.first() == QLatin1String("*") ? 1 : 0;
}

bool isBooleanLine(const QString &line) { return line == kVrai || line == kFaux; }

// The line 17 of a current file is the L211 check box, 0 or 1; anything else read there
// is the first payment of a file written before that line existed.
bool readsAsCheckBoxValue(const QString &line)
{
    const double v = leadingNumber(line);
    return v == 0.0 || v == 1.0;
}

} // namespace

QStringList convertOldCaseFile(const QStringList &lines)
{
    const int nameLine = nameLineIndex(lines);
    int first = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (i != nameLine && isBooleanLine(lines[i])) {
            first = i;
            break;
        }
    }
    if (first < 0)
        return lines;

    const bool firstBecomesZero = first + 1 < lines.size() && leadingNumber(lines[first + 1]) > 0.0;
    QStringList out = lines;
    for (int i = first; i < out.size(); ++i) {
        if (i == nameLine)
            continue;
        if (i == first && firstBecomesZero)
            out[i] = QStringLiteral("0");
        else if (out[i] == kVrai)
            out[i] = QStringLiteral("1");
        else if (out[i] == kFaux)
            out[i] = QStringLiteral("2");
    }
    return out;
}

QStringList upgradeCaseFile(const QStringList &lines, bool *changed)
{
    if (changed)
        *changed = false;
    constexpr int kL211Line = 16; // line 17, counted from 0
    if (lines.size() < kL211Line)
        return lines;

    // A ";" among the first 16 lines means a still older, shorter header: line 16 or 17
    // is then one payment among others, and a " 0 " put after or before it would only be
    // a stray line among the payments.
    const int nameLine = nameLineIndex(lines);
    for (int i = 0; i < kL211Line; ++i)
        if (i != nameLine && lines[i].contains(QLatin1Char(';')))
            return lines;

    QStringList out = lines;
    if (lines.size() == kL211Line)
        out.append(QStringLiteral(" 0 "));
    else if (!readsAsCheckBoxValue(lines[kL211Line]))
        out.insert(kL211Line, QStringLiteral(" 0 "));
    else
        return lines;
    if (changed)
        *changed = true;
    return out;
}

bool hasShortHeader(const QStringList &lines)
{
    const int nameLine = nameLineIndex(lines);
    int before = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (i != nameLine && lines[i].contains(QLatin1Char(';')))
            break;
        ++before;
    }
    return before < 10;
}

} // namespace moratix

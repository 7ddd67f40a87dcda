#pragma once

#include "core/calc/casedata.h"

#include <QString>
#include <QStringList>

namespace moratix {

// The working copy starts with a character no stored case name holds, so that no case the
// user names can be taken for it, listed or not, and deleted with it at closing.
inline const QString kWorkingCopyName = QStringLiteral("~Travail.dos");
// The working copy of the earlier versions, still read back once after a crash of one of
// them; no case is stored under that name any more.
inline const QString kEarlierWorkingCopyName = QStringLiteral("Temp.dos");
inline const QString kComparisonFileName = QStringLiteral("temp.txt");

// The file name a case is stored under: "temp.txt" as it is; otherwise the name less its
// last four characters (its ".dos"), with every character other than an ASCII letter or
// digit replaced by "_", plus ".dos". "Me Dupré & fils.dos" is stored as
// "Me_Dupr____fils.dos".
// The name is cut at kMaxStoredNameLength characters, and a Windows device name ("CON"),
// the earlier working copy's name ("Temp", whatever its letter case) or an empty name gets
// a "_" in front.
QString storedCaseFileName(const QString &fileName);

constexpr int kMaxStoredNameLength = 120;

// The lines of a case file in the current layout: texts as they stand (a line break inside
// one becomes a blank), check boxes and choices as " 0 ", payments with a date and a
// non-zero amount only, as "dd/mm/yyyy;-1500,5" plus ";label" when there is one. The texts
// of the header after the name are written so that none reads back as the mark of an
// older layout and each reads back as the number it held: ";" and line breaks as ":",
// no line "Vrai" or "Faux" alone, the majoration rate with its decimal comma.
QStringList caseFileLines(const CaseData &caseData);

// Writes the case into the cases folder under its stored name, atomically. With the ECB
// or Banque de France tables the judgment, application and majoration rate fields are
// written empty. Nothing is written for an empty name. False when the write failed.
bool saveCaseFile(const QString &casesFolder, const QString &fileName, const CaseData &caseData);

// The working copy kWorkingCopyName, rewritten after every edited field.
bool writeWorkingCopy(const QString &casesFolder, const CaseData &caseData);

} // namespace moratix

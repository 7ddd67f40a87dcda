#pragma once

#include "core/common/date.h"

#include <QString>
#include <QStringList>

namespace moratix {

// What an empty date field proposes when it is entered (texts "dd/mm/yyyy", or empty for
// no proposal).

// The start of the calculation: the application date, else the judgment date.
QString proposeStartDate(const QString &applicationText, const QString &judgmentText);

// The majoration: two calendar months after the application date, else the judgment date,
// else the start date, then one day more (majorationDateAfter): 31/12/2009 gives 01/03/2010.
// The first of them that is filled must be a valid date, or nothing is proposed.
QString proposeMajorationDate(const QString &applicationText, const QString &judgmentText,
                              const QString &startText);

// The first capitalisation: from the application date when the Anatocisme setting says
// so (no proposal without one), else from the start date; a year later with the
// Capitaliser setting, else 31 December of that year.
QString proposeCapitalisationDate(const QString &applicationText, const QString &startText, int anatocismeRule,
                                  int capitaliserRule);

// The order of the case's dates. Each check compares two texts only when both are filled,
// and then both must be valid dates (otherwise it fails without a message).
enum class DateOrderCheck { StartEnd = 1, Majoration = 2, Capitalisation = 3 };

struct DateOrderResult {
    bool ok = true;
    QStringList messages; // shown with the stop icon, in order
};

inline const QString kMajorationBeforeStartMessage =
    QStringLiteral("La date de majoration doit être supérieure à la date de début de calcul");
inline const QString kMajorationAfterEndMessage =
    QStringLiteral("La date de majoration doit être inférieure à la date d'échéance");
inline const QString kCapitalisationBeforeStartMessage =
    QStringLiteral("La date de capitalisation doit être supérieure à la date de début de calcul");

struct CaseDateTexts {
    QString start, end, majoration, capitalisation;
};

DateOrderResult checkDateOrder(DateOrderCheck kind, const CaseDateTexts &dates);

} // namespace moratix

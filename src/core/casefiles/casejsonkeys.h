#pragma once

#include <QString>

namespace moratix::casejson {

// The keys of a case written as JSON, shared by its reader and its writer so that the two
// cannot drift apart. A key a reader does not know is refused: a misspelt optional key
// would otherwise be a field silently left at its default.
inline const QString kName = QStringLiteral("name");
inline const QString kAmount = QStringLiteral("amount");
inline const QString kJudgmentDate = QStringLiteral("judgmentDate");
inline const QString kApplicationDate = QStringLiteral("applicationDate");
inline const QString kStartDate = QStringLiteral("startDate");
inline const QString kEndDate = QStringLiteral("endDate");
inline const QString kMajorationPoints = QStringLiteral("majorationPoints");
inline const QString kMajorationDate = QStringLiteral("majorationDate");
inline const QString kCapitalisation = QStringLiteral("capitalisation");
inline const QString kCapitalisationDate = QStringLiteral("capitalisationDate");
inline const QString kPaymentsToInterestFirst = QStringLiteral("paymentsToInterestFirst");
inline const QString kRateTable = QStringLiteral("rateTable");
inline const QString kPointsAdded = QStringLiteral("pointsAdded");
inline const QString kMultiplier = QStringLiteral("multiplier");
inline const QString kL211 = QStringLiteral("l211");
inline const QString kPayments = QStringLiteral("payments");

inline const QString kPaymentDate = QStringLiteral("date");
inline const QString kPaymentAmount = QStringLiteral("amount");
inline const QString kPaymentLabel = QStringLiteral("label");
inline const QString kPaymentKind = QStringLiteral("kind");

// A line of the payments is money paid unless its kind says it is a charge added to the
// debt (costs of a bailiff, a reminder).
inline const QString kKindPayment = QStringLiteral("payment");
inline const QString kKindCharge = QStringLiteral("charge");

} // namespace moratix::casejson

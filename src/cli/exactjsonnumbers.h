#pragma once

#include "core/common/decimal.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>

namespace moratix::cli {

// JSON numbers written from a Decimal's own digits. Qt's JSON holds numbers as doubles,
// which keep 15 to 17 digits: 10 025 561 643 835 615,44 would come out as
// 10025561643835616. Each figure goes into the document as a placeholder text that no
// other text can match (a random key of this writer), and the written document has each
// placeholder, quotes included, replaced by the exact digits.
class ExactJsonNumbers {
public:
    ExactJsonNumbers();

    // The figure's placeholder; null when out of range, as JSON has no "nan".
    QJsonValue number(const Decimal &value) const;

    // The document as QJsonDocument::Indented writes it, the figures exact.
    QByteArray write(const QJsonDocument &document) const;

private:
    QString key_;
};

} // namespace moratix::cli

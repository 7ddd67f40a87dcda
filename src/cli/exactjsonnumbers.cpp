/*
 * Puts each Decimal into a Qt JSON document as a text made of a per-writer key and the figure's
 * digits. After Qt has written the document, each such text is turned back into a bare number. The
 * key is a 64-bit system random number written as 16 zero-padded hex digits.
 */
#include "exactjsonnumbers.h"

#include <QRandomGenerator>

namespace moratix::cli {

ExactJsonNumbers::ExactJsonNumbers()
    : key_(QStringLiteral("decimal-%1:").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')))
{
}

QJsonValue ExactJsonNumbers::number(const Decimal &value) const
{
    // An invalid Decimal never reaches write as a placeholder; it is a real JSON null.
    if (!value.isValid())
        return QJsonValue(QJsonValue::Null);
    return key_ + QString::fromStdString(value.toPlainString());
}

QByteArray ExactJsonNumbers::write(const QJsonDocument &document) const
{
    const QByteArray opening = '"' + key_.toUtf8();
    const QByteArray text = document.toJson(QJsonDocument::Indented);
    QByteArray out;
    out.reserve(text.size());
    qsizetype from = 0;
    // For each quote followed by the key, the text before it is copied, then the digits up to the
    // next quote. Both quotes are dropped, so "decimal-…:12.50" becomes 12.50.
    for (qsizetype at = text.indexOf(opening); at >= 0; at = text.indexOf(opening, from)) {
        const qsizetype digits = at + opening.size();
        const qsizetype closing = text.indexOf('"', digits);
        out += text.mid(from, at - from) + text.mid(digits, closing - digits);
        from = closing + 1;
    }
    out += text.mid(from);
    return out;
}

} // namespace moratix::cli

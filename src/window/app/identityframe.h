#pragma once

#include "core/statement/identityfile.h"

#include <QGroupBox>

class QLineEdit;

namespace moratix {

// "Identité du Cabinet": the firm's letterhead, written to "identite.txt" each time one of
// its fields is left.
class IdentityFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit IdentityFrame(QWidget *parent = nullptr);

    FirmIdentity identity() const;
    void setIdentity(const FirmIdentity &identity);

signals:
    void fieldEntered();
    void fieldLeft();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *fields_[8] = {};
};

} // namespace moratix

#pragma once

#include "urlopener.h"

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;

namespace moratix {

class Prompts;
class SettingsStore;

// The feedback prompt of the shut-down. However it is closed, it stores MessageFin from its
// check box, so that a user who ticks it is not asked again. "OUI" opens the maker's contact
// page, or says with its address that no browser could.
class FeedbackDialog : public QDialog {
    Q_OBJECT
public:
    FeedbackDialog(SettingsStore &settings, Prompts &prompts, QString contactPage,
                   UrlOpener openUrl = desktopUrlOpener(), QWidget *parent = nullptr);

    static QString message();

    void done(int result) override;

private:
    SettingsStore &settings_;
    Prompts &prompts_;
    QString contactPage_;
    UrlOpener openUrl_;
    QCheckBox *noMore_ = nullptr;
    QPlainTextEdit *text_ = nullptr;
};

} // namespace moratix

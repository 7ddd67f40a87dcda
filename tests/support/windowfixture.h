#pragma once

#include "window/app/mainwindow.h"
#include "window/caseentry/casefields.h"
#include "core/common/clock.h"
#include "core/common/settingsstore.h"
#include "core/common/textfile.h"
#include "support/scriptedprompts.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

namespace moratix::test {

// A main window over a data folder, settings and a cases folder of its own, a fixed today
// (13/12/2026) and scripted prompts. The data folder holds a letterhead, so the start-up
// asks nothing; the shipped tables come from the source tree.
struct WindowFixture {
    QTemporaryDir dir;
    QString root = dir.path(); // the settings and the data folder
    SettingsStore settings{root + QStringLiteral("/settings.ini")};
    FixedClock clock{Date::fromYmd(2026, 12, 13)};
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
    SiteAccess downloads; // the rates updated on demand: the release key, https only

    WindowFixture()
    {
        QDir().mkpath(cases());
        writeTextLines(data() + QStringLiteral("/identite.txt"),
                       {"Cabinet Test", "", "", "", "", "", "", "", "", "Taux0France.txt", " 0 "});
    }
    // Over the settings and data folder of another fixture, as another run of the program
    // on the same data (in another process, say).
    explicit WindowFixture(const QString &otherRoot) : root(otherRoot) {}
    QString data() const { return root + QStringLiteral("/data"); }
    QString cases() const { return data() + QStringLiteral("/Dossiers"); }
    void open()
    {
        window = std::make_unique<MainWindow>(MainWindowContext{
            prompts, settings, clock, DataFolders{data(), QStringLiteral(MORATIX_SHIPPED_DATA "/rates")}, QString(),
            desktopUrlOpener(), downloads});
    }
    CaseFields *fields() const { return window->caseFields(); }
    QLineEdit *edit(CaseField f) const { return fields()->lineEdit(f); }
    QWidget *widget(CaseField f) const { return fields()->widget(f); }
    QString verify() const { return prompts.verify(); }
    // The country list's entry of table index `index`, chosen as the user does.
    void country(int index)
    {
        auto *box = window->findChild<QComboBox *>(QStringLiteral("CmbPays"));
        const int position = box->findData(index);
        box->setCurrentIndex(position);
        emit box->activated(position);
    }
};

} // namespace moratix::test

#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace moratix {

class SettingsStore;

// The values the window's start-up writes on the program's first run, as the settings
// table (settingstable.h) has them: no calendar, no keypad, letterhead, capitalisation from
// the application date on its anniversaries, update offers, automatic rate updates, euro.
//
// A setting the user's store lacks is read as its first-run value wherever the result of a
// run depends on it, so that moratix-calc on a machine where the window never ran computes
// what the window computes there.
std::vector<std::pair<QString, QString>> firstRunValues();

// The setting's value in the store, or its first-run value when the store has none (the
// empty text for a setting the first run does not write).
QString readOrFirstRunValue(const SettingsStore &store, const QString &name);

} // namespace moratix

#pragma once

#include "calculationrun.h"

#include <QStringList>

namespace moratix {

class SettingsStore;

// The run settings the store gives, with the marker the firm's identity carries.
RunSettings storedRunSettings(const SettingsStore &store, bool markerFlag);

// The names of the stored settings a run reads: the ones moratix-calc takes from the
// user's store, and lets the command line override.
QStringList runSettingNames();

} // namespace moratix

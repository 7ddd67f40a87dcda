/*
 * runSettingNames lists by name the same four stored settings that storedRunSettings reads, so the
 * two change together.
 */
#include "storedrunsettings.h"

#include "core/common/settings.h"
#include "core/common/settingstable.h"

namespace moratix {

RunSettings storedRunSettings(const SettingsStore &store, bool markerFlag)
{
    RunSettings run;
    // The marker comes from the caller, not the store, so it is not among the names.
    run.markerFlag = markerFlag;
    run.anatocismeRule = settings::anatocismeRule(store);
    run.capitaliserRule = settings::capitaliserRule(store);
    run.currency = settings::currency(store);
    run.letterhead = settings::letterhead(store);
    return run;
}

QStringList runSettingNames()
{
    QStringList names;
    for (const Setting s : {Setting::Anatocisme, Setting::Capitaliser, Setting::Currency, Setting::Letterhead})
        names << settingName(s);
    return names;
}

} // namespace moratix

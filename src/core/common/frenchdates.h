#pragma once

#include "date.h"

#include <QString>

namespace moratix {

// "dddd d mmmm yyyy" in French: "dimanche 13 décembre 2026".
QString formatLongFrenchDate(Date d);

} // namespace moratix

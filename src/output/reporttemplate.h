#pragma once

#include <QString>

namespace moratix {

// What a report template prints: its title, and whether it carries the letterhead.
struct ReportTemplate {
    QString title;
    bool letterhead = false;
};

// The eight templates: "Moratix" to "Moratix4" with the letterhead, "MoratixSansEntete" to
// "MoratixSansEntete4" without; an unknown name prints like "MoratixSansEntete3".
ReportTemplate reportTemplateNamed(const QString &name);

} // namespace moratix

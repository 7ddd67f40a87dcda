#include "qtfrench.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace moratix {

bool installQtFrenchTexts(QCoreApplication &app)
{
    // A child of the application: it must outlive every dialog that asks it for a text.
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && !translator->load(QStringLiteral("qtbase_fr"), QCoreApplication::applicationDirPath()
                                                                + QStringLiteral("/translations"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace moratix

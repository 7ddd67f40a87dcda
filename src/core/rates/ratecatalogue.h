#pragma once

#include <QString>
#include <vector>

namespace moratix {

// One entry of the list of rate tables: "Taux" + index + name + ".txt" in the data folder
// ("Taux0France.txt", "Taux1Belgique.txt", the user's "Taux2Suisse.txt"...).
struct RateCatalogueEntry {
    int index = 0;
    QString name;
    QString fileName;
};

// The name a table file carries after "Taux" and its index ("Suisse" for
// "Taux2Suisse.txt"); empty for a file not named so.
QString catalogueNameOf(const QString &fileName);

// The name a statement gives an own table read from `path`: its name in the list ("Suisse"
// for "Taux2Suisse.txt"), else the file's base name ("cabinet" for "/tmp/cabinet.txt").
QString rateTableNameOfFile(const QString &path);

// The tables of the data folder, by index. Each entry keeps its own file name, so that
// more than ten tables, or indexes out of alphabetical order, still open the right file.
std::vector<RateCatalogueEntry> rateCatalogue(const QString &dataFolder);

} // namespace moratix

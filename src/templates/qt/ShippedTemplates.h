#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "diagram/CellArray.h"

namespace zindle {

// Where the shipped knots are: the folder installed beside the program
// (share/zindle/templates from its bin folder), or, for a program run
// from its build tree, the source tree's templates/ folder.
QStringList shippedTemplateFolders(const QString& executableDir);
QStringList shippedTemplateFolders();  // from the running program

// One shipped knot as Open reads it.
struct ShippedTemplate {
    QString path;
    QString name;        // line 2, through the byte mapping
    QString references;
    CellArray cells;
};

// The shipped knots in the first folder that holds any, in file-name
// order; files that cannot be read are left out.
std::vector<ShippedTemplate> loadShippedTemplates();
std::vector<ShippedTemplate> loadShippedTemplates(const QString& folder);

}  // namespace zindle

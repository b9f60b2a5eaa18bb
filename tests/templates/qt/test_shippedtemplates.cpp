// The shipped knots: found from the build tree, read as Open reads them,
// every cord whole.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <map>

#include "KnotChecks.h"
#include "templates/Templates.h"
#include "templates/qt/ShippedTemplates.h"

namespace {

using namespace zindle;

TEST(ShippedTemplates, InstalledProgramLooksOnlyBesideItself) {
    EXPECT_EQ(shippedTemplateFolders(QStringLiteral("/usr/bin")),
              QStringList{QStringLiteral("/usr/share/zindle/templates")});
}

TEST(ShippedTemplates, OpenWithTheirNamesAndWholeCords) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const auto knots = loadShippedTemplates();
    // name -> crossings
    const std::map<QString, int> expected{
        {QStringLiteral("Overhand knot"), 3},      {QStringLiteral("Figure-eight knot"), 4},
        {QStringLiteral("Stevedore knot"), 6},     {QStringLiteral("Double overhand knot"), 5},
        {QStringLiteral("Granny knot"), 6},        {QStringLiteral("Reef knot"), 6},
        {QStringLiteral("Turk's head 3 \u00D7 4"), 8},
    };
    ASSERT_EQ(knots.size(), expected.size());
    for (const ShippedTemplate& knot : knots) {
        ASSERT_TRUE(expected.count(knot.name)) << knot.name.toStdString();
        EXPECT_EQ(templatetest::crossingCells(knot.cells), expected.at(knot.name)) << knot.name.toStdString();
        EXPECT_EQ(templatetest::cordProblems(knot.cells), "") << knot.name.toStdString();
    }
    // Each file is what its generator draws.
    for (const ShippedKnot& shipped : shippedKnots()) {
        const GeneratedKnot drawn = drawShippedKnot(shipped);
        bool found = false;
        for (const ShippedTemplate& knot : knots)
            if (QFileInfo(knot.path).fileName() == QLatin1String(shipped.fileName)) {
                found = true;
                EXPECT_TRUE(knot.cells == drawn.cells) << shipped.fileName;
            }
        EXPECT_TRUE(found) << shipped.fileName;
    }
}

}  // namespace

// Where the library window looks for its browser module.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QStringList>
#include <cstdlib>

#include "library/window/LibraryBrowser.h"

namespace {

using zindle::libraryBrowserPaths;

const QString kBuildTree = QStringLiteral(TEST_BUILD_TREE);
const QString kBuildModule = QStringLiteral(TEST_BUILD_MODULE);

struct Case {
    const char* where;
    QString executableDir;
    bool buildTreeModule;
};

TEST(LibraryBrowserPaths, BuildTreeModuleOnlyForProgramsInTheBuildTree) {
    unsetenv("ZINDLE_BROWSER_MODULE");
    const Case cases[] = {
        {"the build tree's editor", kBuildTree + "/src/shell", true},
        {"a test in the build tree", kBuildTree + "/tests/library/window", true},
        {"the build tree itself", kBuildTree, true},
        {"an installed editor", "/usr/bin", false},
        {"a folder named like the build tree", kBuildTree + "-elsewhere/bin", false},
        {"a folder above the build tree", kBuildTree + "/..", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const QStringList paths = libraryBrowserPaths(c.executableDir);
        ASSERT_GE(paths.size(), 2);
        EXPECT_EQ(paths[0], QDir(c.executableDir).filePath("zindle-browser.so"));
        EXPECT_TRUE(paths[1].endsWith("/zindle/zindle-browser.so")) << paths[1].toStdString();
        EXPECT_EQ(paths.contains(kBuildModule), c.buildTreeModule) << paths.join(' ').toStdString();
        EXPECT_EQ(paths.size(), c.buildTreeModule ? 3 : 2);
    }
}

TEST(LibraryBrowserPaths, TheEnvironmentNamesTheOneModule) {
    setenv("ZINDLE_BROWSER_MODULE", "/opt/test/zindle-browser.so", 1);
    EXPECT_EQ(libraryBrowserPaths("/usr/bin"), QStringList{"/opt/test/zindle-browser.so"});
    EXPECT_EQ(libraryBrowserPaths(kBuildTree), QStringList{"/opt/test/zindle-browser.so"});
    unsetenv("ZINDLE_BROWSER_MODULE");
}

}  // namespace

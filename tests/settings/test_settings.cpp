// Every setting's description, and the settings file as users have it,
// in a settings folder of the test's own.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <type_traits>

#include "settings/LibraryChoice.h"
#include "settings/Settings.h"

namespace zindle {
namespace {

// Cleared before and after each test, so neither the shell that starts the tests nor an earlier
// test can decide a value.
const char* const kVariables[] = {"ZINDLE_LIBRARY_DIR", "ZINDLE_LIBRARY_BASE", "ZINDLE_BROWSER_MODULE"};

// GoogleTest makes a new fixture for each test, so each starts with an empty folder and no kept
// settings, and the folder goes when the fixture does.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // setPath acts only on QSettings objects made later, so it has to run before a test
        // creates its first UserSettings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        // The machine-wide scope is moved too, to a subfolder that is not created here; otherwise
        // settings installed on the machine could show through as fallbacks.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, folder.filePath(QStringLiteral("system")));
        for (const char* variable : kVariables) qunsetenv(variable);
    }
    void TearDown() override {
        for (const char* variable : kVariables) qunsetenv(variable);
    }

    // Writes `text` as the settings file at `relative` in the folder.
    void writeFile(const QString& relative, const QByteArray& text) {
        // QFile does not create missing folders, so the one for "Zindle/Zindle.conf" is made
        // first.
        QDir(folder.path()).mkpath(QFileInfo(folder.filePath(relative)).path());
        QFile file(folder.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed, and so written out, when the function returns; a UserSettings made
        // afterwards sees the full text.
        file.write(text);
    }

    QTemporaryDir folder;
};

// A setting read from the environment alone has a null key, which must not be turned into a
// std::string, so it gets a label instead.
std::string keyOf(const AnySetting& any) {
    const char* key = std::visit([](const auto* s) { return s->key; }, any);
    return key ? key : "(environment alone)";
}

// Over every description: a key of its own, a default within its range,
// the default while nothing is kept, a kept value read back, and one kept
// beyond the range brought to its nearest end.
TEST_F(SettingsTest, EachDescriptionHoldsItsDefaultWithinItsRangeAndKeepsWhatIsSet) {
    // Two settings with one key would overwrite each other's value, so each key may turn up once
    // only. Null keys are left out.
    QSet<QString> keys;
    for (const AnySetting& any : kSettings) {
        SCOPED_TRACE(keyOf(any));
        // The lambda is compiled once for each kind of setting, and if constexpr drops the
        // branches whose members that kind lacks.
        std::visit(
            [&](const auto* s) {
                using Setting = std::remove_cvref_t<decltype(*s)>;
                if (s->key) {
                    EXPECT_FALSE(keys.contains(QLatin1String(s->key)));
                    keys.insert(QLatin1String(s->key));
                }
                if constexpr (std::is_same_v<Setting, NumberSetting<double>> ||
                              std::is_same_v<Setting, NumberSetting<int>>) {
                    EXPECT_LT(s->least, s->most);
                    EXPECT_GE(s->fallback, s->least);
                    EXPECT_LE(s->fallback, s->most);
                    // Must come before the first setValue, while nothing is kept. Each step makes
                    // its own UserSettings, so a value has to outlast the object that set it.
                    EXPECT_EQ(UserSettings().value(*s), s->fallback);
                    UserSettings().setValue(*s, s->most);
                    EXPECT_EQ(UserSettings().value(*s), s->most);
                    // With a range of 1 to 100, 101 reads back as 100, and below it 0 reads back
                    // as 1. For whole numbers the range must leave room for this one step beyond
                    // either end.
                    UserSettings().setValue(*s, s->most + 1);
                    EXPECT_EQ(UserSettings().value(*s), s->most);
                    UserSettings().setValue(*s, s->least - 1);
                    EXPECT_EQ(UserSettings().value(*s), s->least);
                } else if constexpr (std::is_same_v<Setting, SwitchSetting>) {
                    EXPECT_EQ(UserSettings().value(*s), s->fallback);
                    // The opposite of the default is kept, as keeping the default itself would
                    // look the same as keeping nothing.
                    UserSettings().setValue(*s, !s->fallback);
                    EXPECT_EQ(UserSettings().value(*s), !s->fallback);
                } else if constexpr (std::is_same_v<Setting, TextSetting>) {
                    EXPECT_TRUE(s->key || s->environment) << "neither kept nor read from the environment";
                    // The default for a text is a function, which may be null; then an empty
                    // string is expected.
                    EXPECT_EQ(UserSettings().value(*s), s->fallback ? s->fallback() : QString());
                    // Leaves the lambda only, and the loop goes on. With no key there is no place
                    // to keep a text.
                    if (!s->key) return;
                    UserSettings().setValue(*s, QStringLiteral("/kept/here"));
                    EXPECT_EQ(UserSettings().value(*s), QStringLiteral("/kept/here"));
                } else {
                    // The remaining kind has no default: it reads as an invalid QVariant until a
                    // list is kept.
                    EXPECT_FALSE(UserSettings().value(*s).isValid());
                    UserSettings().setValue(*s, QStringList{QStringLiteral("a"), QStringLiteral("b")});
                    EXPECT_EQ(UserSettings().value(*s).toStringList(), (QStringList{"a", "b"}));
                }
            },
            any);
    }
}

// A variable that is set wins over what is kept; one set empty does not.
TEST_F(SettingsTest, TheEnvironmentWinsWhereASettingHasAVariable) {
    // Counted so that the test cannot pass by finding no setting with a variable.
    int withVariable = 0;
    for (const AnySetting& any : kSettings) {
        // The variant holds pointers, so get_if gives a pointer to a pointer, null for the other
        // kinds of setting.
        const auto* const* text = std::get_if<const TextSetting*>(&any);
        if (!text || !(*text)->environment) continue;
        const TextSetting& s = **text;
        SCOPED_TRACE(s.environment);
        ++withVariable;
        UserSettings().setValue(s, QStringLiteral("/kept/here"));
        // For a setting without a key, the setValue above must leave no trace, and its default is
        // what counts as kept.
        const QString kept = s.key ? QStringLiteral("/kept/here") : (s.fallback ? s.fallback() : QString());
        qputenv(s.environment, "");
        EXPECT_EQ(environmentValue(s), QString());
        EXPECT_EQ(UserSettings().value(s), kept);
        qputenv(s.environment, "/from/the/environment");
        EXPECT_EQ(environmentValue(s), QStringLiteral("/from/the/environment"));
        EXPECT_EQ(UserSettings().value(s), QStringLiteral("/from/the/environment"));
        // overridden() puts the variable before the value handed in, and returns that value once
        // the variable is gone.
        EXPECT_EQ(overridden(s, QStringLiteral("/given")), QStringLiteral("/from/the/environment"));
        qunsetenv(s.environment);
        EXPECT_EQ(overridden(s, QStringLiteral("/given")), QStringLiteral("/given"));
    }
    EXPECT_GT(withVariable, 0);
}

// The file as earlier versions wrote it still reads, key for key; the
// organisation's file beside it is not read.
TEST_F(SettingsTest, TheUsersFileReadsAsBeforeAndNoFallbackIsRead) {
    writeFile(QStringLiteral("Zindle/Zindle.conf"),
              "[General]\nrecentFiles=/a.cyp, /b.cyp\n"
              "[export]\nformat=2\nfolder=/pictures\nscale=3\nwidth=640\n"
              "[knot]\nlengthAllowance=0.25\n"
              "[library]\naddress=https://knots.example.org/library/\nfolder=/my/library/\npublished=true\n"
              "[print]\nbySpar=true\ncellMm=8.5\ncolumns=24\ncircumference=75\n");
    // The organisation's file holds the opposite of the defaults expected below, letter off and
    // grid on. If it were read as a fallback, those two checks would fail.
    writeFile(QStringLiteral("Zindle.conf"), "[print]\nletter=true\n[export]\ngrid=false\n");
    // Made only after both files are written, so that it reads them.
    const UserSettings settings;
    // recentFiles has no group, so it stands under [General], and the commas make it a list.
    EXPECT_EQ(settings.value(setting::recentFiles).toStringList(), (QStringList{"/a.cyp", "/b.cyp"}));
    EXPECT_EQ(settings.value(setting::exportFormat), 2);
    EXPECT_EQ(settings.value(setting::exportFolder), QStringLiteral("/pictures"));
    EXPECT_EQ(settings.value(setting::exportScale), 3);
    EXPECT_EQ(settings.value(setting::exportWidth), 640);
    EXPECT_EQ(settings.value(setting::lengthAllowance), 0.25);
    EXPECT_EQ(settings.value(setting::printCellMm), 8.5);
    EXPECT_TRUE(settings.value(setting::printBySpar));
    EXPECT_EQ(settings.value(setting::printColumns), 24);
    EXPECT_EQ(settings.value(setting::printCircumference), 75.0);
    EXPECT_FALSE(settings.value(setting::printLetter));
    EXPECT_TRUE(settings.value(setting::exportGrid));

    // The slash at the end of the folder is taken off, while the library's address keeps its own.
    EXPECT_EQ(libraryDir(), QStringLiteral("/my/library"));
    EXPECT_EQ(chosenLibraryBase(), QStringLiteral("https://knots.example.org/library/"));
    // Set while the file still holds both values, so these checks show the variables winning over
    // it. TearDown clears them again.
    qputenv("ZINDLE_LIBRARY_BASE", "http://127.0.0.1:8000/");
    qputenv("ZINDLE_LIBRARY_DIR", "/elsewhere/");
    EXPECT_EQ(chosenLibraryBase(), QStringLiteral("http://127.0.0.1:8000/"));
    EXPECT_EQ(libraryDir(), QStringLiteral("/elsewhere"));
}

// Where Find looks: the published library only while it is chosen and its
// address passes, else the build's; the own folder else the documents'.
TEST_F(SettingsTest, FindLooksAtTheChosenLibraryOnlyWhileItsAddressPasses) {
    EXPECT_EQ(chosenLibraryBase(), detail::builtLibraryBase());
    EXPECT_EQ(libraryDir(), detail::documentsLibraryFolder());
    // The address is kept but the published library is not chosen, so the build's own address
    // still holds.
    setLibraryChoice({false, QString(), QStringLiteral("https://knots.example.org/")});
    EXPECT_EQ(chosenLibraryBase(), detail::builtLibraryBase());
    setLibraryChoice({true, QString(), QStringLiteral("https://knots.example.org/")});
    EXPECT_EQ(chosenLibraryBase(), QStringLiteral("https://knots.example.org/"));
    // Choosing the published library changes where Find reads from, not the user's own folder.
    EXPECT_EQ(libraryDir(), detail::documentsLibraryFolder());
    // Kept by hand, or by a version that let it pass.
    UserSettings().setValue(setting::libraryAddress, QStringLiteral("ftp://knots.example.org/"));
    // The choice itself is still kept as true from above; it reads as false because the ftp
    // address does not pass, and the base goes back to the build's.
    EXPECT_FALSE(libraryChoice().published);
    EXPECT_EQ(chosenLibraryBase(), detail::builtLibraryBase());
}

}  // namespace
}  // namespace zindle

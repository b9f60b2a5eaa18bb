#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <variant>

#include "diagram/CellArray.h"
#include "identify/Tying.h"

namespace zindle {

// A number kept between runs: `fallback` until one is kept, and a kept
// value outside [least, most] is brought into it. The dialogs' boxes take
// their ranges from here.
template <typename T>
struct NumberSetting {
    const char* key;
    T fallback;
    T least;
    T most;
};

struct SwitchSetting {
    const char* key;
    bool fallback;
};

// A text kept between runs. Its `environment` variable, when set and not
// empty, wins over what is kept, and `fallback` (when there is one) gives
// it when nothing is. A setting of the environment alone has no key.
struct TextSetting {
    const char* key;
    const char* environment;
    QString (*fallback)();
};

// Bytes or a list, kept as given; empty until kept.
struct DataSetting {
    const char* key;
};

namespace detail {
QString documentsLibraryFolder();
QString builtLibraryBase();
QString homeFolder();
}  // namespace detail

// Every setting, once. A new one is one line here and one in kSettings.
namespace setting {

// The print dialog's cell to start with; the Knot panel's cord lengths use it.
inline constexpr NumberSetting<double> printCellMm{"print/cellMm", kDefaultCellMm, kMinCellMm, kMaxCellMm};
// What the Knot panel adds to a cord's length, as a fraction (0.1 is 10 %).
inline constexpr NumberSetting<double> lengthAllowance{"knot/lengthAllowance", kDefaultLengthAllowance, 0, 1};

// Print's other last choices.
inline constexpr SwitchSetting printBySpar{"print/bySpar", false};
inline constexpr NumberSetting<double> printCircumference{"print/circumference", 120, 1, 10000};
inline constexpr NumberSetting<int> printColumns{"print/columns", 12, 1, kColumns};
inline constexpr SwitchSetting printLetter{"print/letter", false};
inline constexpr SwitchSetting printLandscape{"print/landscape", false};
inline constexpr SwitchSetting printWholeArea{"print/wholeArea", false};
inline constexpr SwitchSetting printGrid{"print/grid", true};
inline constexpr SwitchSetting printSpar{"print/spar", true};

// The spar a knot is tied round and the cord, in millimetres, for the
// Knot panel's cord length and the mandrel: the spar above 0 (the least
// is the boxes' step, as a range cannot leave 0 out) and at most 1 m, the
// cord thinner than the spar (the sizes' own check says so), and how many
// times the lead is followed.
inline constexpr NumberSetting<double> sparMm{"spar/diameterMm", 30, 0.1, 1000};
inline constexpr NumberSetting<double> cordMm{"spar/cordMm", 4, 0, 1000};
inline constexpr NumberSetting<int> plies{"spar/plies", 1, 1, 3};
// Print Mandrel's height from rim to rim, 0 for square crossings, and its paper.
inline constexpr NumberSetting<double> mandrelHeightMm{"mandrel/heightMm", 0, 0, 1000};
inline constexpr SwitchSetting mandrelLetter{"mandrel/letter", false};

// Export Image's last choices: the format and scale are the entries of
// its boxes (PNG, SVG, PDF; 1x, 2x, 4x, a width).
inline constexpr NumberSetting<int> exportFormat{"export/format", 0, 0, 2};
inline constexpr SwitchSetting exportWholeArea{"export/wholeArea", false};
inline constexpr SwitchSetting exportGrid{"export/grid", true};
inline constexpr SwitchSetting exportSpar{"export/spar", true};
inline constexpr NumberSetting<int> exportScale{"export/scale", 0, 0, 3};
inline constexpr NumberSetting<int> exportWidth{"export/width", 1200, 16, 32767};
inline constexpr TextSetting exportFolder{"export/folder", nullptr, detail::homeFolder};

// Where Find looks (LibraryChoice.h reads them together).
inline constexpr SwitchSetting libraryPublished{"library/published", false};
inline constexpr TextSetting libraryFolder{"library/folder", "ZINDLE_LIBRARY_DIR", detail::documentsLibraryFolder};
inline constexpr TextSetting libraryAddress{"library/address", "ZINDLE_LIBRARY_BASE", detail::builtLibraryBase};
// The browser module to load instead of the installed one, for testing.
inline constexpr TextSetting browserModule{nullptr, "ZINDLE_BROWSER_MODULE", nullptr};
// The manual to show instead of the installed one.
inline constexpr TextSetting manualFile{nullptr, "ZINDLE_MANUAL", nullptr};

// The main window's docks and bars (QMainWindow::saveState), and its size
// and place, kept together so a restored panel gets the room it had.
inline constexpr DataSetting windowState{"window/state"};
inline constexpr DataSetting windowGeometry{"window/geometry"};
// The library window's frame corner and size, as a QRect.
inline constexpr DataSetting libraryWindowPlace{"libraryWindow/place"};
// File > Open Recent, newest first.
inline constexpr DataSetting recentFiles{"recentFiles"};

}  // namespace setting

// Every description, for the checks that go over them all.
using AnySetting = std::variant<const NumberSetting<double>*, const NumberSetting<int>*, const SwitchSetting*,
                                const TextSetting*, const DataSetting*>;

inline constexpr AnySetting kSettings[] = {
    &setting::printCellMm,   &setting::lengthAllowance,  &setting::printBySpar,    &setting::printCircumference,
    &setting::printColumns,  &setting::printLetter,      &setting::printLandscape, &setting::printWholeArea,
    &setting::printGrid,     &setting::printSpar,        &setting::exportFormat,   &setting::exportWholeArea,
    &setting::exportGrid,    &setting::exportSpar,       &setting::exportScale,    &setting::exportWidth,
    &setting::exportFolder,  &setting::libraryPublished, &setting::libraryFolder,  &setting::libraryAddress,
    &setting::browserModule, &setting::manualFile,       &setting::windowState,    &setting::windowGeometry,
    &setting::libraryWindowPlace, &setting::recentFiles, &setting::sparMm,         &setting::cordMm,
    &setting::plies,         &setting::mandrelHeightMm,  &setting::mandrelLetter,
};

// The value of `setting`'s environment variable; empty when it has none or
// the variable is not set. The one place the program reads its variables.
QString environmentValue(const TextSetting& setting);
// `setting`'s environment variable when set and not empty, else `kept`
// when not empty, else its fallback.
QString overridden(const TextSetting& setting, const QString& kept);

// The user's settings: ("Zindle", "Zindle") in the native format and the
// user's own scope, whatever the application's names (which would also
// move the browser engine's stored data). The organisation's and the
// machine's files are not read: a setting kept for the whole machine would
// not be this user's.
class UserSettings {
public:
    UserSettings();

    double value(const NumberSetting<double>& setting) const;
    int value(const NumberSetting<int>& setting) const;
    bool value(const SwitchSetting& setting) const;
    // overridden() of what is kept.
    QString value(const TextSetting& setting) const;
    QVariant value(const DataSetting& setting) const;
    // What is kept, the environment and the fallback aside.
    QString kept(const TextSetting& setting) const;

    void setValue(const NumberSetting<double>& setting, double value);
    void setValue(const NumberSetting<int>& setting, int value);
    void setValue(const SwitchSetting& setting, bool value);
    void setValue(const TextSetting& setting, const QString& value);
    void setValue(const DataSetting& setting, const QVariant& value);

    // Writes what was set now rather than when this goes.
    void sync() { settings_.sync(); }
    // Forgets every setting (for the tests).
    void clear() { settings_.clear(); }

private:
    QSettings settings_;
};

}  // namespace zindle

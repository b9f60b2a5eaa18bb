#pragma once

// The controls of the main window's dialogs, found by their object names:
// Export Image, the print scale dialog and Qt's print dialog after it,
// Preferences and New from Template; and the Knot panel's, which tests
// also make on its own. A test holds the dialog; these find its parts.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QString>
#include <QTreeWidget>
#include <QWidget>

namespace shelltest {

// The child of `dialog` named `name`; a missing one ends the test run, as
// every later step would fail on it.
template <typename T>
T* dialogControl(const QWidget& dialog, const char* name) {
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("no control named %s", name);
    return found;
}

// The Knot panel's tree of results, in the panel or the window holding it.
inline QTreeWidget* knotResults(const QWidget& panel) { return dialogControl<QTreeWidget>(panel, "knotResults"); }

// Export Image.
inline QString exportImageDialogName() { return QStringLiteral("ExportImageDialog"); }
inline QLineEdit* exportFileField(const QWidget& d) { return dialogControl<QLineEdit>(d, "fileField"); }
inline QComboBox* exportFormatBox(const QWidget& d) { return dialogControl<QComboBox>(d, "formatBox"); }
inline QComboBox* exportScaleBox(const QWidget& d) { return dialogControl<QComboBox>(d, "scaleBox"); }
inline QCheckBox* exportGridBox(const QWidget& d) { return dialogControl<QCheckBox>(d, "gridBox"); }
inline QCheckBox* exportWholeAreaBox(const QWidget& d) { return dialogControl<QCheckBox>(d, "wholeAreaBox"); }

// The print scale dialog; its cell size box is Preferences' too.
inline QString printScaleDialogName() { return QStringLiteral("PrintScaleDialog"); }
inline QDoubleSpinBox* cellMmBox(const QWidget& d) { return dialogControl<QDoubleSpinBox>(d, "cellMmBox"); }
inline QLabel* printSummaryLabel(const QWidget& d) { return dialogControl<QLabel>(d, "summaryLabel"); }
inline QPushButton* printButton(const QWidget& d) { return dialogControl<QPushButton>(d, "printButton"); }
inline QPushButton* printPreviewButton(const QWidget& d) { return dialogControl<QPushButton>(d, "previewButton"); }
inline QAbstractButton* printSparButton(const QWidget& d) { return dialogControl<QAbstractButton>(d, "sparButton"); }
inline QDoubleSpinBox* printCircumferenceBox(const QWidget& d) {
    return dialogControl<QDoubleSpinBox>(d, "circumferenceBox");
}
inline QSpinBox* printColumnsBox(const QWidget& d) { return dialogControl<QSpinBox>(d, "columnsBox"); }
// Qt's own print dialog: its printer list and the file a PDF goes to.
inline QComboBox* qtPrintDialogPrinters(const QWidget& d) { return dialogControl<QComboBox>(d, "printers"); }
inline QLineEdit* qtPrintDialogFileField(const QWidget& d) { return dialogControl<QLineEdit>(d, "filename"); }

// Preferences.
inline QSpinBox* allowanceBox(const QWidget& d) { return dialogControl<QSpinBox>(d, "allowanceBox"); }
inline QLabel* environmentNote(const QWidget& d) { return dialogControl<QLabel>(d, "environmentNote"); }
inline QRadioButton* ownLibraryButton(const QWidget& d) { return dialogControl<QRadioButton>(d, "ownLibraryButton"); }
inline QRadioButton* publishedLibraryButton(const QWidget& d) {
    return dialogControl<QRadioButton>(d, "publishedLibraryButton");
}
inline QLineEdit* libraryFolderField(const QWidget& d) { return dialogControl<QLineEdit>(d, "libraryFolderField"); }
inline QLineEdit* libraryAddressField(const QWidget& d) { return dialogControl<QLineEdit>(d, "libraryAddressField"); }
inline QLabel* libraryAddressError(const QWidget& d) { return dialogControl<QLabel>(d, "addressError"); }

// New from Template: the family, each family's parameters, the shipped
// knots, what the dialog says of the choice, and Create.
inline QComboBox* templateFamilyBox(const QWidget& d) { return dialogControl<QComboBox>(d, "family"); }
inline QSpinBox* templateLeadsBox(const QWidget& d) { return dialogControl<QSpinBox>(d, "leads"); }
inline QSpinBox* templateBightsBox(const QWidget& d) { return dialogControl<QSpinBox>(d, "bights"); }
inline QSpinBox* templateCrossingsBox(const QWidget& d) { return dialogControl<QSpinBox>(d, "crossings"); }
inline QSpinBox* templateHalfTwistsBox(const QWidget& d) { return dialogControl<QSpinBox>(d, "halfTwists"); }
inline QCheckBox* templateClosedLoopBox(const QWidget& d) { return dialogControl<QCheckBox>(d, "closedLoop"); }
inline QListWidget* templateShippedKnots(const QWidget& d) { return dialogControl<QListWidget>(d, "shippedKnots"); }
inline QWidget* templatePreview(const QWidget& d) { return dialogControl<QWidget>(d, "preview"); }
inline QLabel* templateSizeLabel(const QWidget& d) { return dialogControl<QLabel>(d, "size"); }
inline QLabel* templateLimitLabel(const QWidget& d) { return dialogControl<QLabel>(d, "limit"); }
inline QLabel* templateKnotNameLabel(const QWidget& d) { return dialogControl<QLabel>(d, "knotName"); }
inline QLabel* templateErrorLabel(const QWidget& d) { return dialogControl<QLabel>(d, "error"); }
inline QPushButton* templateCreateButton(const QWidget& d) { return dialogControl<QPushButton>(d, "create"); }

}  // namespace shelltest

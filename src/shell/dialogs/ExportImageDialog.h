#pragma once

#include <QDialog>

#include "output/ImageExport.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Export Image: where to, which format, and what the picture holds. The
// format follows a known extension typed in the file name, and a new format
// rewrites that extension; otherwise the chosen format's extension is
// added. An existing file is replaced only when the user agrees. Its
// choices are remembered.
//
// Object names, for finding the controls: fileField, browseButton,
// formatBox, wholeAreaBox, gridBox, sparBox, scaleBox, widthBox, and the
// button box's Save button.
class ExportImageDialog : public QDialog {
    Q_OBJECT
public:
    // `suggestedName` is the file name to offer, without extension, in
    // `suggestedFolder`; without a folder, the one exported to last.
    ExportImageDialog(const QString& suggestedName, const QString& suggestedFolder, QWidget* parent = nullptr);

    QString path() const;  // with the format's extension when it had none
    zindle::ImageFormat format() const;
    zindle::PictureOptions options() const;
    zindle::PngScale scale() const;

    void accept() override;

private:
    void browse();
    void followExtension();
    // A known extension in the name becomes the chosen format's.
    void followFormat();
    void updateControls();
    void remember() const;

    QLineEdit* fileField = nullptr;
    QPushButton* browseButton = nullptr;
    QComboBox* formatBox = nullptr;
    QCheckBox* wholeAreaBox = nullptr;
    QCheckBox* gridBox = nullptr;
    QCheckBox* sparBox = nullptr;
    QComboBox* scaleBox = nullptr;
    QSpinBox* widthBox = nullptr;
    QDialogButtonBox* buttons = nullptr;
    // The name Browse's file dialog returned, whose replacing it confirmed.
    QString confirmedPath;
};

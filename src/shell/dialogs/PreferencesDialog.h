#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Edit > Preferences: where Find looks, the print dialog's cell size, the
// cord length allowance and the spar's and cord's sizes, read from and
// kept in the settings when OK is pressed. A bad library address, or a
// cord not thinner than the spar, keeps the dialog open with its message.
//
// Object names: ownLibraryButton, libraryFolderField, chooseFolderButton,
// publishedLibraryButton, libraryAddressField, addressError, cellMmBox,
// allowanceBox, sparMmBox, cordMmBox, pliesBox, sizesError, environmentNote.
class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesDialog(QWidget* parent = nullptr);

    void accept() override;

private:
    void chooseFolder();
    void updateEnabled();

    QRadioButton* ownLibraryButton = nullptr;
    QLineEdit* libraryFolderField = nullptr;
    QPushButton* chooseFolderButton = nullptr;
    QRadioButton* publishedLibraryButton = nullptr;
    QLineEdit* libraryAddressField = nullptr;
    QLabel* addressError = nullptr;
    QDoubleSpinBox* cellMmBox = nullptr;
    QSpinBox* allowanceBox = nullptr;
    QDoubleSpinBox* sparMmBox = nullptr;
    QDoubleSpinBox* cordMmBox = nullptr;
    QSpinBox* pliesBox = nullptr;
    QLabel* sizesError = nullptr;
    QLabel* environmentNote = nullptr;
};

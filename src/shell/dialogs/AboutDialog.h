#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: the program's home page and "OK". Made afresh for each
// showing.
//
// Object names, for finding the controls:
//   Label2  homePageLabel
//   OK      okButton
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // The build's home-page address.
    static QString homePage();

private:
    QLabel* homePageLabel = nullptr;
    QPushButton* okButton = nullptr;
};

#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: the program's home page and "OK". Made afresh for each
// showing.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    // The build's home-page address.
    static QString homepage();

    void OKClick();

    QLabel* Label2 = nullptr;
    QPushButton* OK = nullptr;
};

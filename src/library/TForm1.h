#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;
class QWidget;

// The library window: an embedded browser above an address field and
// "Go". Every showing and every activation rebuilds the address from the
// last computed signature and navigates there.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `lastsignature` gives the signature of the last computation (or the
    // waiting message), as bytes.
    explicit TForm1(std::function<std::string()> lastsignature, QWidget* parent = nullptr);

    // The root address; the page of a knot is this followed by its
    // canonical signature. ZINDLE_LIBRARY_BASE overrides the build default.
    static QString librarybase();

    void FormShow();
    void Button1Click();

    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
};

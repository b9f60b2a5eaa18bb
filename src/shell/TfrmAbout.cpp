/*
 * Builds the About box from a label and a button at fixed positions in a fixed-size window; both
 * are children of the dialog, so Qt deletes them with it.
 */
#include "shell/TfrmAbout.h"

#include <QLabel>
#include <QPushButton>

#ifndef ZINDLE_HOME_PAGE
#define ZINDLE_HOME_PAGE ""
#endif

TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("About Zindle"));
    setFixedSize(378, 131);
    move(629, 480);

    Label2 = new QLabel(homepage(), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(16);
    font.setBold(true);
    Label2->setFont(font);
    QPalette maroon = Label2->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    Label2->setPalette(maroon);
    Label2->move(32, 49);
    // Sized after the font is set, since the size hint depends on it.
    Label2->adjustSize();

    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(152, 96, 75, 25);
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, &TfrmAbout::OKClick);
}

// QStringLiteral needs a literal, so a build that defines the macro must include the quotes.
QString TfrmAbout::homepage() { return QStringLiteral(ZINDLE_HOME_PAGE); }

void TfrmAbout::OKClick() { accept(); }

#include "shell/dialogs/AboutDialog.h"

#include <QLabel>
#include <QPushButton>

#ifndef ZINDLE_HOME_PAGE
#define ZINDLE_HOME_PAGE ""
#endif

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("About Zindle"));
    setFixedSize(378, 131);
    move(629, 480);

    homePageLabel = new QLabel(homePage(), this);
    homePageLabel->setObjectName(QStringLiteral("Label2"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(16);
    font.setBold(true);
    homePageLabel->setFont(font);
    QPalette maroon = homePageLabel->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    homePageLabel->setPalette(maroon);
    homePageLabel->move(32, 49);
    homePageLabel->adjustSize();

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("OK"));
    okButton->setGeometry(152, 96, 75, 25);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

QString AboutDialog::homePage() { return QStringLiteral(ZINDLE_HOME_PAGE); }

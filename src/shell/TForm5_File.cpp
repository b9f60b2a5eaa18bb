// The File menu: New, Open, Save, Save As, the start-up open and the
// window's close and drop events.
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QTimer>

#include "shell/TForm5.h"

void TForm5::FileNew1Execute() {}

void TForm5::FileOpen1Execute() {
    QFileDialog dialog(this, QStringLiteral("Open a Cypher File"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({QStringLiteral("Cypher (*.cyp)"), QStringLiteral("Text (*.txt)"), QStringLiteral("All (*.*)")});
    dialog.setDefaultSuffix(QStringLiteral("cyp"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        FileOpen1Accept(dialog.selectedFiles().constFirst());
}

void TForm5::FileOpen1Accept(const QString&) {}

void TForm5::FileSaveExecute() {}

void TForm5::FileSaveAs1Execute() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("Cypher (*.cyp)"), QStringLiteral("Text (*.txt)")});
    dialog.setDefaultSuffix(QStringLiteral("cyp"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        FileSaveAs1Accept(dialog.selectedFiles().constFirst());
}

void TForm5::FileSaveAs1Accept(const QString&) {}

void TForm5::Timer1Timer() { Timer1->stop(); }

std::string TForm5::currentcypherbytes() const { return {}; }

bool TForm5::maybesave() { return true; }

void TForm5::closeEvent(QCloseEvent* event) { event->accept(); }

void TForm5::dragEnterEvent(QDragEnterEvent* event) { event->ignore(); }

void TForm5::dropEvent(QDropEvent* event) { event->ignore(); }

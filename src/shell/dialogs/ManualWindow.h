#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QTextBrowser;

// Help > Zindle Manual: the user's guide, the Markdown file installed with
// the program, in a window of its own that stays open beside the editor.
// When no manual is found the window says so and where it looked.
//
// Object names: manualWindow, manualText.
class ManualWindow : public QDialog {
    Q_OBJECT
public:
    explicit ManualWindow(QWidget* parent = nullptr);

    // Reads the manual again, so a window left open shows the file as it
    // is now.
    void reload();

    // Where the manual may be: ZINDLE_MANUAL alone when set, else the file
    // installed beside the program (share/zindle from its bin folder) and,
    // for a program run from its build tree, the source tree's docs/.
    static QStringList manualPaths(const QString& executableDir);

private:
    QTextBrowser* text = nullptr;
};

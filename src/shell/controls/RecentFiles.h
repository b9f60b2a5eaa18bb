#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QWidget;

// The files last opened or saved, newest first, and the "Open Recent" menu
// that lists them. The list lives in the user's settings, not here, so that
// it outlasts the program and every running editor shares it.
//
// Object names: FileOpenRecent the menu, FileClearRecent its "Clear Menu".
class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxFiles = 10;

    // The menu is made with `parent` as its parent widget.
    explicit RecentFiles(QWidget* parent);

    QMenu* menu() const { return menu_; }
    // Absolute paths, newest first.
    QStringList files() const;
    // Puts `path` first; an older entry for the same file goes, and so
    // does the oldest beyond the tenth.
    void add(const QString& path);
    void remove(const QString& path);
    void clear();

signals:
    // The user chose `path` in the menu.
    void chosen(const QString& path);

private:
    void store(const QStringList& files);
    void updateMenu();

    QMenu* menu_ = nullptr;
    QAction* clearAction_ = nullptr;
};

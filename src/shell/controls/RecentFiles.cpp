/*
 * Keeps the recently opened files in the user settings and shows them as a submenu. The list lives
 * in the settings, not in this object: a change reads it, edits it and writes it back through
 * store, which then rebuilds the menu. Picking an entry only emits chosen with its path; the order
 * changes when add is called.
 */
#include "shell/controls/RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "settings/Settings.h"

namespace {

// Entries are compared as strings, so add and remove must both bring a path to this form to match.
// A relative path is resolved against the current directory.
QString absolute(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

RecentFiles::RecentFiles(QWidget* parent) : QObject(parent) {
    menu_ = new QMenu(QStringLiteral("Open &Recent"), parent);
    menu_->setObjectName(QStringLiteral("FileOpenRecent"));
    clearAction_ = new QAction(QStringLiteral("Clear Menu"), this);
    clearAction_->setObjectName(QStringLiteral("FileClearRecent"));
    connect(clearAction_, &QAction::triggered, this, &RecentFiles::clear);
    // Another editor may have changed the list since.
    connect(menu_, &QMenu::aboutToShow, this, &RecentFiles::updateMenu);
    updateMenu();
}

QStringList RecentFiles::files() const {
    QStringList files = zindle::UserSettings().value(zindle::setting::recentFiles).toStringList();
    // A null QString equals an empty one, so this drops blank entries too.
    files.removeAll(QString());
    if (files.size() > kMaxFiles) files.resize(kMaxFiles);
    return files;
}

void RecentFiles::add(const QString& path) {
    const QString file = absolute(path);
    QStringList list = files();
    // Removing first moves a known file up instead of listing it twice: adding C to A, B, C gives
    // C, A, B.
    list.removeAll(file);
    list.prepend(file);
    store(list);
}

void RecentFiles::remove(const QString& path) {
    QStringList list = files();
    list.removeAll(absolute(path));
    store(list);
}

void RecentFiles::clear() { store({}); }

void RecentFiles::store(const QStringList& files) {
    QStringList list = files;
    if (list.size() > kMaxFiles) list.resize(kMaxFiles);
    zindle::UserSettings settings;
    settings.setValue(zindle::setting::recentFiles, list);
    settings.sync();
    updateMenu();
}

void RecentFiles::updateMenu() {
    // Later, not now: the list may change from the triggered signal of the
    // very action that would go.
    for (QAction* action : menu_->actions()) {
        menu_->removeAction(action);
        // The clear action is reused, and goes back in last.
        if (action != clearAction_) action->deleteLater();
    }
    const QStringList list = files();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString& file = list[i];
        // The number is the access key; an ampersand in a path is only text.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
        QString shown = QDir::toNativeSeparators(file);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* action = new QAction(number + QLatin1Char(' ') + shown, this);
        menu_->addAction(action);
        // The lambda copies the path, as the list is gone when it runs.
        connect(action, &QAction::triggered, this, [this, file] { emit chosen(file); });
    }
    if (!list.isEmpty()) {
        auto* separator = new QAction(this);
        separator->setSeparator(true);
        menu_->addAction(separator);
    }
    menu_->addAction(clearAction_);
    clearAction_->setEnabled(!list.isEmpty());
}

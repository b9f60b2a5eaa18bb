// The Knot panel beside the drawing area, and what File > New from Template
// and Edit > Preferences do (their actions are made with their menus): the
// windows' side of identification, templates and the settings.

#include <QAction>

#include "diagram/UsedCells.h"
#include "identify/qt/KnotIdentifier.h"
#include "identify/qt/KnotPanel.h"
#include "shell/dialogs/PreferencesDialog.h"
#include "settings/Settings.h"
#include "shell/mainwindow/MainWindow.h"
#include "templates/qt/TemplateDialog.h"

using namespace zindle;

namespace {

void setLengthSettings(KnotPanel& panel) {
    const UserSettings settings;
    panel.setLengthSettings(settings.value(setting::printCellMm), settings.value(setting::lengthAllowance));
    // A cylinder knot's length comes from the spar's and cord's sizes.
    SparSizes sizes;
    sizes.sparMm = settings.value(setting::sparMm);
    sizes.cordMm = settings.value(setting::cordMm);
    sizes.plies = settings.value(setting::plies);
    panel.setSparSizes(sizes);
}

// Room for a knot's names and the tying list beside the drawing area.
constexpr int kKnotPanelWidth = 300;
// Narrower, a cord's name hardly shows a word a line.
constexpr int kKnotPanelMinimumWidth = 160;

}  // namespace

void MainWindow::createKnotPanel() {
    knotPanel = new KnotPanel(this);
    knotPanel->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    knotPanel->setMinimumWidth(kKnotPanelMinimumWidth);
    addDockWidget(Qt::RightDockWidgetArea, knotPanel);
    // On a first start it is shown, and the window made wider by it.
    resizeDocks({knotPanel}, {kKnotPanelWidth}, Qt::Horizontal);
    setLengthSettings(*knotPanel);
    connect(knotPanel, &KnotPanel::crossingChosen, this,
            [this](int column, int row) { drawingArea->showCell(column, row); });
    connect(knotPanel, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible && knotPanelStale_) updateKnotPanel();
    });
    knotPanelStale_ = true;

    knotPanelAction = knotPanel->toggleViewAction();
    knotPanelAction->setText(QStringLiteral("Knot Panel"));
    knotPanelAction->setObjectName(QStringLiteral("ShowKnotPanel"));
    knotPanelAction->setShortcut(Qt::CTRL | Qt::Key_K);
}

int MainWindow::knotPanelWidth() const { return knotPanel->isHidden() ? 0 : kKnotPanelWidth; }

bool MainWindow::restoreWindowPlace() {
    const UserSettings settings;
    const QByteArray geometry = settings.value(setting::windowGeometry).toByteArray();
    // The panel's place is kept with the window's size it was given room in.
    if (geometry.isEmpty() || !restoreGeometry(geometry)) return false;
    restoreState(settings.value(setting::windowState).toByteArray());
    return true;
}

void MainWindow::updateKnotPanel() {
    // A hidden panel is not worth the worker's time; it catches up when shown.
    if (!knotPanel->isVisible()) {
        knotPanelStale_ = true;
        return;
    }
    knotPanelStale_ = false;
    knotPanel->setCells(document_.cells());
}

void MainWindow::saveWindowState() {
    UserSettings settings;
    settings.setValue(setting::windowState, saveState());
    settings.setValue(setting::windowGeometry, saveGeometry());
}

void MainWindow::newFromTemplate() {
    auto* identifier = new KnotIdentifier(this);
    TemplateDialog dialog(
        [identifier](const CellArray& cells, std::function<void(const QString&)> answer) {
            identifier->nameCells(cells, std::move(answer));
        },
        this);
    // Gone with the dialog, so no late answer reaches it.
    identifier->setParent(&dialog);
    if (dialog.exec() != QDialog::Accepted) return;
    if (!maybeSave()) return;
    const TemplateChoice& choice = dialog.choice();
    document_.newWork(choice.cells, choice.name, choice.references);
    showFile(true);
    if (const auto box = usedCells(choice.cells)) drawingArea->showFromCorner(*box);
}

void MainWindow::updateLengthSettings() {
    setLengthSettings(*knotPanel);
    knotPanelStale_ = true;
    if (knotPanel->isVisible()) updateKnotPanel();
}

void MainWindow::showPreferences() {
    PreferencesDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    updateLengthSettings();
    if (preferencesChanged) preferencesChanged();
}

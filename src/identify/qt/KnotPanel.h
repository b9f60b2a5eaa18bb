#pragma once

#include <QDockWidget>
#include <memory>

#include "diagram/CellArray.h"
#include "identify/naming/KnotNamer.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace zindle {

class KnotIdentifier;

// The "Knot" panel: the knot's name, what each cord ties, how to tie it,
// and the whole diagram's link, brought up to date off the GUI thread
// whenever it is given the cells. Object names: knotName, knotStatus,
// knotResults.
class KnotPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit KnotPanel(QWidget* parent = nullptr);
    ~KnotPanel() override;

    // The print dialog's cell size and the length allowance (0.1 is 10 %).
    void setLengthSettings(double cellMm, double allowance);

    // The result on show when it is of the newest cells given; null while
    // they are being named, or before any were.
    std::shared_ptr<const Identification> currentIdentification() const { return waiting_ ? nullptr : shown_; }

public slots:
    // A snapshot of the cells to identify; call after every edit.
    void setCells(const zindle::CellArray& cells);
    void showIdentification(std::shared_ptr<const zindle::Identification> result);

signals:
    // A crossing of the tying list was clicked.
    void crossingChosen(int column, int row);
    // The results of the newest cells are on show.
    void identificationShown();

private:
    void itemClicked(QTreeWidgetItem* item);

    KnotIdentifier* identifier_;
    QTreeWidget* results_;
    QLabel* name_;
    QLabel* status_;
    std::shared_ptr<const Identification> shown_;
    bool waiting_ = false;  // cells given since shown_ was delivered
};

}  // namespace zindle

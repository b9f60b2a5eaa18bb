#pragma once

#include <QDockWidget>
#include <memory>
#include <vector>

#include "cylinder/CordLength.h"
#include "cylinder/TieAlong.h"
#include "diagram/CellArray.h"
#include "identify/naming/KnotNamer.h"
#include "identify/qt/KnotIdentifier.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zindle {

// The "Knot" panel: the knot's name, what each cord ties, how to tie it,
// and the whole diagram's link, brought up to date off the GUI thread
// whenever it is given the cells. A grid without tiles is shown empty
// without asking the namer, so an empty editor never reads the census.
// Object names: knotName, knotStatus, knotResults.
class KnotPanel : public QDockWidget {
    Q_OBJECT
public:
    // Names against the shared census index.
    explicit KnotPanel(QWidget* parent = nullptr);
    explicit KnotPanel(KnotIdentifier::Namer namer, QWidget* parent = nullptr);
    ~KnotPanel() override;

    // The print dialog's cell size and the length allowance (0.1 is 10 %).
    void setLengthSettings(double cellMm, double allowance);
    // The spar and cord a cylinder knot's length is found from; the
    // allowance is setLengthSettings's.
    void setSparSizes(const SparSizes& sizes);

    // Tie along: the passes from the working end, cord by cord, and the
    // one being tied (an index into them, -1 before the first).
    const std::vector<TieAlongPass>& tieAlongPasses() const { return passes_; }
    int currentPass() const { return currentPass_; }
    // Next (+1) and Previous (-1); Previous from the first pass lights none.
    void stepPass(int step);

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
    // The pass being tied changed, or its cells did.
    void currentPassChanged();

private:
    void itemClicked(QTreeWidgetItem* item);

    KnotIdentifier* identifier_;
    QTreeWidget* results_;
    QLabel* name_;
    QLabel* status_;
    std::shared_ptr<const Identification> shown_;

    // Tie along, below the results.
    QString lengthText(const CordTying& tying) const;
    void showCurrentPass();
    std::unique_ptr<CellArray> cells_;  // the newest cells given, which the result shown is of
    SparSizes sizes_;
    double identifierAllowance_ = kDefaultLengthAllowance;
    CylinderKnot cylinder_;
    std::vector<TieAlongPass> passes_;
    int currentPass_ = -1;
    QPushButton* previousPassButton_;
    QPushButton* nextPassButton_;
    QLabel* passText_;
    bool waiting_ = false;  // cells given since shown_ was delivered
};

}  // namespace zindle

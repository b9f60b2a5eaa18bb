#pragma once

#include <QDialog>
#include <QString>
#include <string>

#include "cylinder/CylinderKnot.h"
#include "output/MandrelPages.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// File > Print Mandrel: the knot to wrap round a spar, taken from the
// cypher when its cells are a closed braid as the templates lay one, else
// a Turk's head of the leads, bights and pattern given (the note says why
// the cypher could not be used); the spar's and the cord's diameters, the
// plies, the height (blank for square crossings), the allowance for the
// ends and the paper. As the fields change it shows the rims' length, the
// cord's length and the pages, or what is wrong, with Print and Save PDF
// disabled. The sizes are kept in the settings when it is accepted.
//
// Object names: cypherButton, turksHeadButton, cypherNote, leadsBox,
// bightsBox, patternBox, sparBox, cordBox, pliesBox, heightField,
// allowanceBox, pageBox, circumferenceLabel, lengthLabel, pagesLabel,
// problemLabel, printButton, savePdfButton.
class MandrelDialog : public QDialog {
    Q_OBJECT
public:
    // `cells` and `name` are the cypher's; Save PDF proposes `pdfPath`.
    MandrelDialog(const zindle::CellArray& cells, std::string name, QString pdfPath, QWidget* parent = nullptr);

    // The mandrel as the fields give it; accepted only when it can be printed.
    const zindle::MandrelInput& input() const { return input_; }
    const zindle::MandrelPlan& plan() const { return plan_; }
    bool letter() const;
    // The PDF to write when accepted by Save PDF; empty when by Print.
    const QString& pdfPath() const { return savedPdf_; }

private:
    void chooseSource();
    void update();
    void growToFit();
    void savePdf();
    void finish();

    zindle::CylinderKnot cypherKnot_;
    std::string cypherName_;
    QString proposedPdf_;
    QString savedPdf_;
    int turksHeadLeads_ = 3;  // the Turk's head fields while the cypher's knot fills them
    int turksHeadBights_ = 4;
    zindle::MandrelInput input_;
    zindle::MandrelPlan plan_;

    QRadioButton* cypherButton = nullptr;
    QRadioButton* turksHeadButton = nullptr;
    QLabel* cypherNote = nullptr;
    QSpinBox* leadsBox = nullptr;
    QSpinBox* bightsBox = nullptr;
    QComboBox* patternBox = nullptr;
    QDoubleSpinBox* sparBox = nullptr;
    QDoubleSpinBox* cordBox = nullptr;
    QSpinBox* pliesBox = nullptr;
    QLineEdit* heightField = nullptr;
    QSpinBox* allowanceBox = nullptr;
    QComboBox* pageBox = nullptr;
    QLabel* circumferenceLabel = nullptr;
    QLabel* lengthLabel = nullptr;
    QLabel* pagesLabel = nullptr;
    QLabel* problemLabel = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* savePdfButton = nullptr;
};

#pragma once

#include <QDialog>
#include <functional>

#include "output/layout/PageTiling.h"
#include "output/layout/Picture.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Print: the size the knot prints at, given as the size of one cell or as
// the circumference of the spar and how many columns wrap once round it;
// the paper; what the picture holds. It shows how many pages that takes,
// and refuses what cannot be printed. Its choices are remembered.
//
// Object names, for finding the controls: cellSizeButton, cellMmBox,
// sparButton, circumferenceBox, columnsBox, pageBox, landscapeBox,
// wholeAreaBox, gridBox, sparBox, summaryLabel, previewButton,
// printButton.
class PrintScaleDialog : public QDialog {
    Q_OBJECT
public:
    // `area` gives the picture's area with or without the whole visible area.
    explicit PrintScaleDialog(std::function<zindle::PixelRect(bool wholeArea)> area, QWidget* parent = nullptr);

    double cellMm() const;
    bool letter() const;
    bool landscape() const;
    zindle::PaperSize paper() const;
    zindle::PictureOptions options() const;
    // Accepted by Preview rather than by Print.
    bool previewChosen() const { return preview_; }

private:
    void updateSummary();
    void finish(bool preview);

    std::function<zindle::PixelRect(bool)> area_;
    bool preview_ = false;

    QRadioButton* cellSizeButton = nullptr;
    QDoubleSpinBox* cellMmBox = nullptr;
    QRadioButton* sparButton = nullptr;
    QDoubleSpinBox* circumferenceBox = nullptr;
    QSpinBox* columnsBox = nullptr;
    QComboBox* pageBox = nullptr;
    QCheckBox* landscapeBox = nullptr;
    QCheckBox* wholeAreaBox = nullptr;
    QCheckBox* gridBox = nullptr;
    QCheckBox* sparBox = nullptr;
    QLabel* summaryLabel = nullptr;
    QPushButton* previewButton = nullptr;
    QPushButton* printButton = nullptr;
};

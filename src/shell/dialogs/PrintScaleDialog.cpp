#include "shell/dialogs/PrintScaleDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "settings/Settings.h"

using namespace zindle;

PrintScaleDialog::PrintScaleDialog(std::function<PixelRect(bool)> area, QWidget* parent)
    : QDialog(parent), area_(std::move(area)) {
    setObjectName(QStringLiteral("PrintScaleDialog"));
    setWindowTitle(QStringLiteral("Print to Scale"));

    auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    cellSizeButton = new QRadioButton(QStringLiteral("&Each cell"), this);
    named(cellSizeButton, "cellSizeButton");
    cellMmBox = new QDoubleSpinBox(this);
    named(cellMmBox, "cellMmBox");
    cellMmBox->setRange(setting::printCellMm.least, setting::printCellMm.most);
    cellMmBox->setDecimals(2);
    cellMmBox->setSuffix(QStringLiteral(" mm"));
    sparButton = new QRadioButton(QStringLiteral("Round a &spar of"), this);
    named(sparButton, "sparButton");
    circumferenceBox = new QDoubleSpinBox(this);
    named(circumferenceBox, "circumferenceBox");
    circumferenceBox->setRange(setting::printCircumference.least, setting::printCircumference.most);
    circumferenceBox->setDecimals(1);
    circumferenceBox->setSuffix(QStringLiteral(" mm round"));
    columnsBox = new QSpinBox(this);
    named(columnsBox, "columnsBox");
    columnsBox->setRange(setting::printColumns.least, setting::printColumns.most);
    columnsBox->setSuffix(QStringLiteral(" columns to a turn"));
    pageBox = new QComboBox(this);
    named(pageBox, "pageBox");
    pageBox->addItems({QStringLiteral("A4"), QStringLiteral("Letter")});
    landscapeBox = new QCheckBox(QStringLiteral("&Landscape"), this);
    named(landscapeBox, "landscapeBox");
    wholeAreaBox = new QCheckBox(QStringLiteral("The whole &visible area, not just the knot"), this);
    named(wholeAreaBox, "wholeAreaBox");
    gridBox = new QCheckBox(QStringLiteral("&Grid"), this);
    named(gridBox, "gridBox");
    sparBox = new QCheckBox(QStringLiteral("Spar &bands"), this);
    named(sparBox, "sparBox");
    summaryLabel = new QLabel(this);
    named(summaryLabel, "summaryLabel");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    previewButton = buttons->addButton(QStringLiteral("Pre&view..."), QDialogButtonBox::ActionRole);
    named(previewButton, "previewButton");
    printButton = buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::AcceptRole);
    named(printButton, "printButton");
    printButton->setDefault(true);

    auto* size = new QGridLayout;
    size->addWidget(cellSizeButton, 0, 0);
    size->addWidget(cellMmBox, 0, 1);
    size->addWidget(sparButton, 1, 0);
    size->addWidget(circumferenceBox, 1, 1);
    size->addWidget(columnsBox, 2, 1);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Print at:"), size);
    form->addRow(QStringLiteral("P&aper:"), pageBox);
    form->addRow(QString(), landscapeBox);
    form->addRow(QString(), wholeAreaBox);
    form->addRow(QString(), gridBox);
    form->addRow(QString(), sparBox);
    form->addRow(summaryLabel);
    form->addRow(buttons);

    const UserSettings settings;
    (settings.value(setting::printBySpar) ? sparButton : cellSizeButton)->setChecked(true);
    cellMmBox->setValue(settings.value(setting::printCellMm));
    circumferenceBox->setValue(settings.value(setting::printCircumference));
    columnsBox->setValue(settings.value(setting::printColumns));
    pageBox->setCurrentIndex(settings.value(setting::printLetter) ? 1 : 0);
    landscapeBox->setChecked(settings.value(setting::printLandscape));
    wholeAreaBox->setChecked(settings.value(setting::printWholeArea));
    gridBox->setChecked(settings.value(setting::printGrid));
    sparBox->setChecked(settings.value(setting::printSpar));

    for (QRadioButton* button : {cellSizeButton, sparButton})
        connect(button, &QRadioButton::toggled, this, &PrintScaleDialog::updateSummary);
    for (QDoubleSpinBox* box : {cellMmBox, circumferenceBox})
        connect(box, &QDoubleSpinBox::valueChanged, this, &PrintScaleDialog::updateSummary);
    connect(columnsBox, &QSpinBox::valueChanged, this, &PrintScaleDialog::updateSummary);
    connect(pageBox, &QComboBox::currentIndexChanged, this, &PrintScaleDialog::updateSummary);
    for (QCheckBox* box : {landscapeBox, wholeAreaBox, gridBox, sparBox})
        connect(box, &QCheckBox::toggled, this, &PrintScaleDialog::updateSummary);
    connect(previewButton, &QPushButton::clicked, this, [this] { finish(true); });
    connect(printButton, &QPushButton::clicked, this, [this] { finish(false); });
    connect(buttons, &QDialogButtonBox::rejected, this, &PrintScaleDialog::reject);
    updateSummary();
}

double PrintScaleDialog::cellMm() const {
    if (sparButton->isChecked()) return cellMmForSpar(circumferenceBox->value(), columnsBox->value());
    return cellMmBox->value();
}

bool PrintScaleDialog::letter() const { return pageBox->currentIndex() == 1; }
bool PrintScaleDialog::landscape() const { return landscapeBox->isChecked(); }

PaperSize PrintScaleDialog::paper() const {
    const PaperSize upright = letter() ? kLetter : kA4;
    return landscape() ? zindle::landscape(upright) : upright;
}

PictureOptions PrintScaleDialog::options() const {
    return {wholeAreaBox->isChecked(), gridBox->isChecked(), sparBox->isChecked()};
}

void PrintScaleDialog::updateSummary() {
    cellMmBox->setEnabled(cellSizeButton->isChecked());
    circumferenceBox->setEnabled(sparButton->isChecked());
    columnsBox->setEnabled(sparButton->isChecked());
    const double mm = cellMm();
    const PixelRect area = area_(wholeAreaBox->isChecked());
    QString text;
    bool printable = mm >= kMinCellMm && mm <= kMaxCellMm;
    if (!printable) {
        text = QStringLiteral("A cell of %1 mm cannot be printed: from %2 to %3 mm.")
                   .arg(mm, 0, 'f', 2)
                   .arg(kMinCellMm)
                   .arg(kMaxCellMm);
    } else {
        const PageTiling tiling = tilePages(area.width * mm / kCellSize, area.height * mm / kCellSize, paper());
        printable = !tiling.pages.empty();
        // The tiling's error is our own ASCII text, never a file's bytes.
        if (!printable)
            text = QStringLiteral("Cannot print: %1.").arg(QString::fromUtf8(tiling.error));
        else
            text = QStringLiteral("Cells of %1 mm; the picture is %2 × %3 mm, on %4 page(s): %5 × %6.")
                       .arg(mm, 0, 'f', 2)
                       .arg(area.width * mm / kCellSize, 0, 'f', 0)
                       .arg(area.height * mm / kCellSize, 0, 'f', 0)
                       .arg(tiling.pages.size())
                       .arg(tiling.rows)
                       .arg(tiling.columns);
    }
    summaryLabel->setText(text);
    previewButton->setEnabled(printable);
    printButton->setEnabled(printable);
}

void PrintScaleDialog::finish(bool preview) {
    preview_ = preview;
    UserSettings settings;
    settings.setValue(setting::printBySpar, sparButton->isChecked());
    settings.setValue(setting::printCellMm, cellMmBox->value());
    settings.setValue(setting::printCircumference, circumferenceBox->value());
    settings.setValue(setting::printColumns, columnsBox->value());
    settings.setValue(setting::printLetter, letter());
    settings.setValue(setting::printLandscape, landscape());
    settings.setValue(setting::printWholeArea, wholeAreaBox->isChecked());
    settings.setValue(setting::printGrid, gridBox->isChecked());
    settings.setValue(setting::printSpar, sparBox->isChecked());
    accept();
}

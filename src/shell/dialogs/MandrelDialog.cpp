/*
 * Gathers the knot and the sizes for a mandrel and works out the print plan anew whenever a field
 * changes. chooseSource() swaps the leads and bights between the cypher's knot and the Turk's
 * head, then calls update(), which checks the fields in stages, fills input_ and plan_, and sets
 * the labels and buttons. Print and Save PDF both end in finish(), which stores the sizes and
 * accepts the dialog only when the plan is good. The path of the PDF tells the caller which of the
 * two was used.
 */
#include "shell/dialogs/MandrelDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "cylinder/CordLength.h"
#include "files/qt/QtByteText.h"
#include "settings/Settings.h"
#include "templates/Templates.h"

using namespace zindle;

namespace {

// Indexed by the pattern box, so the order must match the items added to it.
constexpr TurksHeadPattern kPatterns[] = {TurksHeadPattern::Over1Under1, TurksHeadPattern::Over2Under2,
                                          TurksHeadPattern::Over3Under3};

// Beyond the templates' limits, so that a number past them is said in words.
constexpr int kMostLeadsOrBights = 99;

// One decimal, always with a point: 25 gives "25.0 mm". A plain %1 ignores the user's locale,
// unlike the height field.
QString millimetres(double mm) { return QStringLiteral("%1 mm").arg(mm, 0, 'f', 1); }

// The height typed, or a reason it cannot be one; blank is 0, square crossings.
struct TypedHeight {
    double mm = 0;
    // Empty when the height can be used; otherwise mm is 0 and must not be taken for a blank
    // field.
    QString problem;
};

TypedHeight typedHeight(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return {};
    bool ok = false;
    // The user's own number format is tried first, then the plain one, so where the decimal sign
    // is a comma both "12,5" and "12.5" can be read.
    double mm = QLocale().toDouble(text, &ok);
    if (!ok) mm = QLocale::c().toDouble(text, &ok);
    // Written as !(mm > 0) rather than mm <= 0 so that a NaN is refused too.
    if (!ok || !(mm > 0))
        return {0, QStringLiteral("the height must be a number of millimetres above 0, or blank for square "
                                  "crossings")};
    if (mm > setting::mandrelHeightMm.most)
        return {0, QStringLiteral("the height must be at most %1 mm").arg(setting::mandrelHeightMm.most)};
    return {mm, {}};
}

}  // namespace

// The cells are turned into a knot once, here; the rest of the dialog works from that result, good
// or not.
MandrelDialog::MandrelDialog(const CellArray& cells, std::string name, QString pdfPath, QWidget* parent)
    : QDialog(parent), cypherKnot_(cylinderFromCells(cells)), proposedPdf_(std::move(pdfPath)) {
    setObjectName(QStringLiteral("MandrelDialog"));
    setWindowTitle(QStringLiteral("Print Mandrel"));

    // Returns the widget with its own type, so making, naming and storing it fit in one statement.
    auto named = [](auto* widget, const char* objectName) {
        widget->setObjectName(QLatin1String(objectName));
        return widget;
    };
    cypherButton = named(new QRadioButton(QStringLiteral("The &cypher's knot"), this), "cypherButton");
    turksHeadButton = named(new QRadioButton(QStringLiteral("A &Turk's head"), this), "turksHeadButton");
    cypherNote = named(new QLabel(this), "cypherNote");
    cypherNote->setWordWrap(true);
    leadsBox = named(new QSpinBox(this), "leadsBox");
    leadsBox->setRange(1, kMostLeadsOrBights);
    leadsBox->setSuffix(QStringLiteral(" leads"));
    bightsBox = named(new QSpinBox(this), "bightsBox");
    bightsBox->setRange(1, kMostLeadsOrBights);
    bightsBox->setSuffix(QStringLiteral(" bights"));
    patternBox = named(new QComboBox(this), "patternBox");
    patternBox->addItems({QStringLiteral("Over 1, under 1"), QStringLiteral("Over 2, under 2"),
                          QStringLiteral("Over 3, under 3")});
    sparBox = named(new QDoubleSpinBox(this), "sparBox");
    // From 0, so that a spar of 0 is refused in words rather than unseen.
    sparBox->setRange(0, setting::sparMm.most);
    sparBox->setDecimals(1);
    sparBox->setSuffix(QStringLiteral(" mm"));
    cordBox = named(new QDoubleSpinBox(this), "cordBox");
    cordBox->setRange(setting::cordMm.least, setting::cordMm.most);
    cordBox->setDecimals(1);
    cordBox->setSuffix(QStringLiteral(" mm"));
    pliesBox = named(new QSpinBox(this), "pliesBox");
    pliesBox->setRange(setting::plies.least, setting::plies.most);
    heightField = named(new QLineEdit(this), "heightField");
    // The validator only limits what can be typed. Unfinished text still reaches update(), which
    // is why typedHeight() checks the number again.
    auto* heightValidator = new QDoubleValidator(0, setting::mandrelHeightMm.most, 1, heightField);
    heightValidator->setNotation(QDoubleValidator::StandardNotation);
    heightField->setValidator(heightValidator);
    allowanceBox = named(new QSpinBox(this), "allowanceBox");
    // The box shows whole percent while the setting and the sizes hold a fraction: 15 % is 0.15.
    allowanceBox->setRange(int(setting::lengthAllowance.least * 100), int(setting::lengthAllowance.most * 100));
    allowanceBox->setSuffix(QStringLiteral(" %"));
    pageBox = named(new QComboBox(this), "pageBox");
    pageBox->addItems({QStringLiteral("A4"), QStringLiteral("Letter")});
    circumferenceLabel = named(new QLabel(this), "circumferenceLabel");
    lengthLabel = named(new QLabel(this), "lengthLabel");
    lengthLabel->setWordWrap(true);
    pagesLabel = named(new QLabel(this), "pagesLabel");
    problemLabel = named(new QLabel(this), "problemLabel");
    problemLabel->setWordWrap(true);
    setMinimumWidth(fontMetrics().averageCharWidth() * 64);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // This role makes the button box neither accept nor reject on a click; savePdf() decides
    // whether the dialog closes.
    savePdfButton = named(buttons->addButton(QStringLiteral("&Save PDF..."), QDialogButtonBox::ActionRole),
                          "savePdfButton");
    printButton = named(buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::AcceptRole),
                        "printButton");
    printButton->setDefault(true);

    auto* knotRow = new QHBoxLayout;
    knotRow->addWidget(leadsBox);
    knotRow->addWidget(bightsBox);
    knotRow->addWidget(patternBox);
    auto* form = new QFormLayout(this);
    form->addRow(cypherButton);
    form->addRow(cypherNote);
    form->addRow(turksHeadButton);
    form->addRow(knotRow);
    form->addRow(QStringLiteral("Spar's &diameter:"), sparBox);
    form->addRow(QStringLiteral("C&ord's diameter:"), cordBox);
    form->addRow(QStringLiteral("P&lies:"), pliesBox);
    form->addRow(QStringLiteral("&Height, rim to rim:"), heightField);
    form->addRow(QStringLiteral("&Allowance for the ends:"), allowanceBox);
    form->addRow(QStringLiteral("Pap&er:"), pageBox);
    form->addRow(circumferenceLabel);
    form->addRow(lengthLabel);
    form->addRow(pagesLabel);
    form->addRow(problemLabel);
    form->addRow(buttons);

    if (cypherKnot_.ok()) {
        // Starts the Turk's head from the cypher's own numbers. Without a usable cypher the
        // defaults of 3 leads and 4 bights stay.
        turksHeadLeads_ = cypherKnot_.leads;
        turksHeadBights_ = cypherKnot_.bights;
        // A cypher without a name is called after the Turk's head of the same leads and bights.
        cypherName_ = name.empty() ? turksHeadName(cypherKnot_.leads, cypherKnot_.bights,
                                                   TurksHeadPattern::Over1Under1)
                                   : std::move(name);
        cypherNote->setText(QStringLiteral("%1 leads, %2 bights, laid out as a closed braid; its crossings are "
                                           "printed as the cypher has them.")
                                .arg(cypherKnot_.leads)
                                .arg(cypherKnot_.bights));
        cypherButton->setChecked(true);
    } else {
        // The knot's own words: cells are a user's to mend, so say what is wrong with them.
        cypherNote->setText(QStringLiteral("The cypher cannot be printed as a mandrel: %1. A Turk's head of the "
                                           "leads and bights below can.")
                                .arg(QString::fromStdString(cypherKnot_.error)));
        cypherButton->setEnabled(false);
        turksHeadButton->setChecked(true);
    }
    // Must come before the first chooseSource() below: with the cypher chosen it saves the boxes'
    // values as the Turk's head's, and would otherwise save the lowest value, 1, for both.
    leadsBox->setValue(turksHeadLeads_);
    bightsBox->setValue(turksHeadBights_);

    const UserSettings settings;
    sparBox->setValue(settings.value(setting::sparMm));
    cordBox->setValue(settings.value(setting::cordMm));
    pliesBox->setValue(settings.value(setting::plies));
    // A stored 0 means square crossings, so the field stays blank and its placeholder shows the
    // height that results.
    if (const double height = settings.value(setting::mandrelHeightMm); height > 0)
        heightField->setText(QLocale().toString(height, 'f', 1));
    // Rounded because a fraction times 100 can fall just short: 0.29 gives 28.999..., which a
    // plain cast would make 28.
    allowanceBox->setValue(qRound(settings.value(setting::lengthAllowance) * 100));
    pageBox->setCurrentIndex(settings.value(setting::mandrelLetter) ? 1 : 0);

    // One button is enough to watch: the two exclude each other, so this one toggles whenever the
    // choice changes, in either direction.
    connect(cypherButton, &QRadioButton::toggled, this, &MandrelDialog::chooseSource);
    for (QSpinBox* box : {leadsBox, bightsBox, pliesBox, allowanceBox})
        connect(box, &QSpinBox::valueChanged, this, &MandrelDialog::update);
    for (QDoubleSpinBox* box : {sparBox, cordBox})
        connect(box, &QDoubleSpinBox::valueChanged, this, &MandrelDialog::update);
    for (QComboBox* box : {patternBox, pageBox})
        connect(box, &QComboBox::currentIndexChanged, this, &MandrelDialog::update);
    connect(heightField, &QLineEdit::textChanged, this, &MandrelDialog::update);
    connect(printButton, &QPushButton::clicked, this, [this] {
        // An empty path is how the caller tells Print from Save PDF.
        savedPdf_.clear();
        finish();
    });
    connect(savePdfButton, &QPushButton::clicked, this, &MandrelDialog::savePdf);
    connect(buttons, &QDialogButtonBox::rejected, this, &MandrelDialog::reject);
    // No signal was connected while the fields were filled, so this first call sets their enabled
    // states, the labels and the plan.
    chooseSource();
}

// Letter is the second item of the page box.
bool MandrelDialog::letter() const { return pageBox->currentIndex() == 1; }

void MandrelDialog::chooseSource() {
    const bool fromCypher = cypherButton->isChecked();
    // The cypher's leads and bights fill the fields while it is chosen;
    // the Turk's head's own come back when it is.
    const QSignalBlocker leadsQuiet(leadsBox), bightsQuiet(bightsBox);
    if (fromCypher) {
        // Keeps the user's numbers for the way back: with a cypher of 5 leads and 4 bights, a
        // Turk's head edited to 7 and 3 is saved here, the boxes show 5 and 4, and choosing the
        // Turk's head again brings back 7 and 3.
        turksHeadLeads_ = leadsBox->value();
        turksHeadBights_ = bightsBox->value();
        leadsBox->setValue(cypherKnot_.leads);
        bightsBox->setValue(cypherKnot_.bights);
    } else if (cypherKnot_.ok()) {
        // Without a usable cypher the boxes already hold the Turk's head's numbers and nothing has
        // to be restored.
        leadsBox->setValue(turksHeadLeads_);
        bightsBox->setValue(turksHeadBights_);
    }
    // The cypher brings its own crossings, so the pattern is locked along with the numbers.
    for (QWidget* field : std::initializer_list<QWidget*>{leadsBox, bightsBox, patternBox})
        field->setEnabled(!fromCypher);
    update();
}

// Hides QWidget::update(): a plain update() in this class recomputes the plan and does not ask for
// a repaint.
void MandrelDialog::update() {
    const bool fromCypher = cypherButton->isChecked();
    const int leads = leadsBox->value(), bights = bightsBox->value();
    const TypedHeight height = typedHeight(heightField->text());
    SparSizes sizes;
    sizes.sparMm = sparBox->value();
    sizes.cordMm = cordBox->value();
    sizes.plies = pliesBox->value();
    sizes.allowance = allowanceBox->value() / 100.0;
    sizes.heightMm = height.mm;

    // The limits first, in the sizes' own words, then the knot's, then the pages'.
    std::string problem = height.problem.toStdString();
    if (problem.empty()) problem = sizesProblem(leads, bights, sizes);
    // Checks the spar, the cord and the knot's numbers alone, with one ply and the other sizes at
    // 0, so that a bad height does not take away the hint of the square height.
    const bool knotSizesOk = sizesProblem(leads, bights, {sizes.sparMm, sizes.cordMm, 1, 0, 0}).empty();
    heightField->setPlaceholderText(
        knotSizesOk ? QStringLiteral("square: %1").arg(millimetres(squareHeightMm(leads, bights, sizes.sparMm,
                                                                                  sizes.cordMm)))
                    : QStringLiteral("square"));

    // The sizes are stored even when there is a problem, but the knot and name below only once the
    // limits pass. Until then those two may be left from earlier fields, so input_ is to be used
    // only with a good plan_.
    input_.sizes = sizes;
    if (problem.empty()) {
        if (fromCypher) {
            input_.knot = cypherKnot_;
            input_.name = cypherName_;
        } else {
            // An index of -1, no selection, counts as the first pattern.
            const TurksHeadPattern pattern = kPatterns[std::max(0, patternBox->currentIndex())];
            input_.knot = cylinderKnot(leads, bights, pattern);
            input_.name = turksHeadName(leads, bights, pattern);
        }
        // Sizes within the limits can still give a knot that does not work out; its reason then
        // stops the planning.
        if (!input_.knot.ok()) problem = input_.knot.error;
    }
    if (problem.empty()) {
        plan_ = planMandrel(input_, letter() ? kLetter : kA4);
        problem = plan_.error;
    } else {
        // Starts from an empty plan so that no pages of earlier fields remain, and hands it the
        // reason, which keeps finish() from accepting.
        plan_ = {};
        plan_.error = problem;
    }

    const CordLength length = cordLength(leads, bights, sizes);
    // Measured apart from the plan, so the lengths can still show when only the knot or the pages
    // fail. A bad height must rule them out here, since its 0 would be measured as square
    // crossings.
    const bool measured = length.ok() && height.problem.isEmpty();
    circumferenceLabel->setText(
        measured ? QStringLiteral("Rims %1 long (\u03C0 \u00D7 the spar), %2 apart.")
                       .arg(millimetres(length.circumferenceMm), millimetres(length.heightMm))
                 : QStringLiteral("Rims: none for these sizes."));
    // The three texts go in together, then the allowance takes %4. The % after it is followed by a
    // blank, so it is no place marker and stays: "15 % for the ends".
    lengthLabel->setText(measured ? QStringLiteral("Cord %1: the path %2 (%3) and %4 % for the ends.")
                                        .arg(millimetres(length.lengthMm), millimetres(length.pathMm),
                                             sizes.plies == 1 ? QStringLiteral("1 ply")
                                                              : QStringLiteral("%1 plies").arg(sizes.plies))
                                        .arg(allowanceBox->value())
                                  : QStringLiteral("Cord: no length for these sizes."));
    pagesLabel->setText(plan_.ok() ? (plan_.pages == 1 ? QStringLiteral("On 1 page.")
                                                       : QStringLiteral("On %1 pages.").arg(plan_.pages))
                                   : QStringLiteral("On no pages."));
    // The core's reasons are our own ASCII text.
    problemLabel->setText(problem.empty() ? QString()
                                          : QStringLiteral("Cannot print: %1.").arg(QString::fromStdString(problem)));
    // Hidden when there is nothing to say, so that an empty label takes up no row.
    problemLabel->setVisible(!problem.empty());
    printButton->setEnabled(problem.empty());
    savePdfButton->setEnabled(problem.empty());
    // Comes last because the new texts may wrap onto more lines.
    growToFit();
}

void MandrelDialog::growToFit() {
    // The wrapped notes are measured for the width they get; a window
    // takes its minimum height at show time only.
    if (!isVisible()) return;
    // Applies the pending label changes to the layout first; otherwise the height would be
    // measured for the old texts.
    layout()->activate();
    const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : sizeHint().height();
    // Grows only, so the window does not jump back and forth as messages come and go, and a height
    // the user chose is kept if it suffices.
    if (needed > height()) resize(width(), needed);
}

void MandrelDialog::savePdf() {
    QFileDialog dialog(this, QStringLiteral("Save the Mandrel as PDF"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this one: "mandrel" becomes "mandrel.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setNameFilters({QStringLiteral("PDF (*.pdf)")});
    if (!proposedPdf_.isEmpty()) dialog.selectFile(proposedPdf_);
    // Cancelling the file dialog returns to this one with nothing stored.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // Set before finish(), because accepting closes the dialog and the caller then reads the path.
    savedPdf_ = dialog.selectedFiles().constFirst();
    finish();
}

void MandrelDialog::finish() {
    // Guards both ways out, so the dialog is not accepted without a plan that can be printed.
    if (!plan_.ok()) return;
    UserSettings settings;
    settings.setValue(setting::sparMm, input_.sizes.sparMm);
    settings.setValue(setting::cordMm, input_.sizes.cordMm);
    settings.setValue(setting::plies, input_.sizes.plies);
    // A blank height is stored as 0, which the constructor turns back into a blank field.
    settings.setValue(setting::mandrelHeightMm, input_.sizes.heightMm);
    settings.setValue(setting::mandrelLetter, letter());
    settings.setValue(setting::lengthAllowance, input_.sizes.allowance);
    accept();
}

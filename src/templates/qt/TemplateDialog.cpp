#include "templates/qt/TemplateDialog.h"

#include "templates/qt/TemplatePreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "diagram/UsedCells.h"
#include "files/qt/QtByteText.h"

namespace zindle {

namespace {

enum Family { kTurksHead, kTorus, kTwist, kShipped };

QString fromBytes(const std::string& bytes) { return toQString(bytes); }

}  // namespace

TemplateDialog::TemplateDialog(KnotNamer namer, QWidget* parent)
    : TemplateDialog(std::move(namer), loadShippedTemplates(), parent) {}

TemplateDialog::TemplateDialog(KnotNamer namer, std::vector<ShippedTemplate> shipped, QWidget* parent)
    : QDialog(parent), namer_(std::move(namer)), shipped_(std::move(shipped)),
      choice_(std::make_unique<TemplateChoice>()) {
    build();
    refresh();
}

TemplateDialog::~TemplateDialog() = default;

void TemplateDialog::build() {
    setWindowTitle(tr("New from Template"));
    auto* layout = new QVBoxLayout(this);

    family_ = new QComboBox(this);
    family_->setObjectName(QStringLiteral("family"));
    family_->addItems({tr("Turk's head"), tr("Torus knot or link T(2, n)"), tr("Twist knot"),
                       tr("The knots everyone knows")});
    auto* top = new QFormLayout;
    top->addRow(tr("Family:"), family_);
    layout->addLayout(top);

    pages_ = new QStackedWidget(this);
    auto* turks = new QWidget;
    auto* turksForm = new QFormLayout(turks);
    leads_ = new QSpinBox;
    leads_->setObjectName(QStringLiteral("leads"));
    leads_->setRange(kMinLeads, maxLeads());
    leads_->setValue(3);
    bights_ = new QSpinBox;
    bights_->setObjectName(QStringLiteral("bights"));
    bights_->setRange(kMinBights, maxBights(3));
    bights_->setValue(4);
    pattern_ = new QComboBox;
    pattern_->setObjectName(QStringLiteral("pattern"));
    pattern_->addItems({QStringLiteral("O1U1"), QStringLiteral("O2U2")});
    turksForm->addRow(tr("Leads:"), leads_);
    turksForm->addRow(tr("Bights:"), bights_);
    turksForm->addRow(tr("Pattern:"), pattern_);
    pages_->addWidget(turks);

    auto* torus = new QWidget;
    auto* torusForm = new QFormLayout(torus);
    crossings_ = new QSpinBox;
    crossings_->setObjectName(QStringLiteral("crossings"));
    crossings_->setRange(kMinTorusCrossings, maxTorusCrossings());
    crossings_->setValue(3);
    torusForm->addRow(tr("Crossings n:"), crossings_);
    pages_->addWidget(torus);

    auto* twist = new QWidget;
    auto* twistForm = new QFormLayout(twist);
    halfTwists_ = new QSpinBox;
    halfTwists_->setObjectName(QStringLiteral("halfTwists"));
    halfTwists_->setRange(kMinHalfTwists, maxHalfTwists());
    halfTwists_->setValue(2);
    twistForm->addRow(tr("Half-twists n:"), halfTwists_);
    pages_->addWidget(twist);

    shippedList_ = new QListWidget;
    shippedList_->setObjectName(QStringLiteral("shippedKnots"));
    for (const ShippedTemplate& knot : shipped_) shippedList_->addItem(knot.name);
    if (!shipped_.empty()) shippedList_->setCurrentRow(0);
    pages_->addWidget(shippedList_);
    layout->addWidget(pages_);

    closed_ = new QCheckBox(tr("Closed loop (no cord ends)"), this);
    closed_->setObjectName(QStringLiteral("closedLoop"));
    layout->addWidget(closed_);

    limit_ = new QLabel(this);
    limit_->setObjectName(QStringLiteral("limit"));
    limit_->setWordWrap(true);
    layout->addWidget(limit_);

    preview_ = new TemplatePreview(this);
    layout->addWidget(preview_, 1);

    auto* facts = new QHBoxLayout;
    size_ = new QLabel(this);
    size_->setObjectName(QStringLiteral("size"));
    knotName_ = new QLabel(this);
    knotName_->setObjectName(QStringLiteral("knotName"));
    facts->addWidget(size_);
    facts->addStretch();
    facts->addWidget(knotName_);
    layout->addLayout(facts);

    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("error"));
    error_->setStyleSheet(QStringLiteral("color: #b00000"));
    error_->hide();
    layout->addWidget(error_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    create_ = buttons->addButton(tr("Create"), QDialogButtonBox::AcceptRole);
    create_->setObjectName(QStringLiteral("create"));
    create_->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(family_, &QComboBox::currentIndexChanged, this, [this](int index) {
        pages_->setCurrentIndex(index);
        closed_->setEnabled(index != kShipped);
        refresh();
    });
    connect(leads_, &QSpinBox::valueChanged, this, [this](int leads) {
        bights_->setMaximum(maxBights(leads));
        refresh();
    });
    for (QSpinBox* box : {bights_, crossings_, halfTwists_})
        connect(box, &QSpinBox::valueChanged, this, &TemplateDialog::refresh);
    connect(pattern_, &QComboBox::currentIndexChanged, this, &TemplateDialog::refresh);
    connect(closed_, &QCheckBox::toggled, this, &TemplateDialog::refresh);
    connect(shippedList_, &QListWidget::currentRowChanged, this, &TemplateDialog::refresh);
}

void TemplateDialog::refresh() {
    const bool closed = closed_->isChecked();
    switch (family_->currentIndex()) {
    case kTurksHead: {
        limit_->setText(tr("Leads %1 to %2; bights %3 to %4 for %5 leads (the largest that fits the grid); "
                           "at most 3 cords; O2U2 for odd leads, or 2 leads and a multiple of 4 bights")
                            .arg(kMinLeads)
                            .arg(maxLeads())
                            .arg(kMinBights)
                            .arg(maxBights(leads_->value()))
                            .arg(leads_->value()));
        const auto pattern = pattern_->currentIndex() == 1 ? TurksHeadPattern::Over2Under2 : TurksHeadPattern::Over1Under1;
        showKnot(turksHead(leads_->value(), bights_->value(), pattern, closed), {});
        break;
    }
    case kTorus:
        limit_->setText(tr("Crossings %1 to %2").arg(kMinTorusCrossings).arg(maxTorusCrossings()));
        showKnot(torusKnot(crossings_->value(), closed), {});
        break;
    case kTwist:
        limit_->setText(tr("Half-twists %1 to %2").arg(kMinHalfTwists).arg(maxHalfTwists()));
        showKnot(twistKnot(halfTwists_->value(), closed), {});
        break;
    default: {
        limit_->setText(tr("Drawn once and shipped with Zindle"));
        const int row = shippedList_->currentRow();
        if (row < 0 || row >= static_cast<int>(shipped_.size())) {
            showError(tr("No shipped knots were found."));
            break;
        }
        const ShippedTemplate& knot = shipped_[row];
        GeneratedKnot shown;
        shown.cells = knot.cells;
        shown.name = fromQString(knot.name).value_or(std::string());
        const auto box = usedCells(knot.cells);
        shown.columns = box ? box->right - box->left + 1 : 0;
        shown.rows = box ? box->bottom - box->top + 1 : 0;
        showKnot(shown, fromQString(knot.references).value_or(std::string()));
        break;
    }
    }
}

void TemplateDialog::showKnot(const GeneratedKnot& knot, const std::string& references) {
    if (!knot.ok()) {
        showError(fromBytes(knot.error));
        return;
    }
    error_->hide();
    create_->setEnabled(true);
    choice_->cells = knot.cells;
    choice_->name = knot.name;
    choice_->references = references;
    preview_->setCells(&choice_->cells);
    size_->setText(tr("%1 \u00D7 %2 cells").arg(knot.columns).arg(knot.rows));
    const unsigned generation = ++generation_;
    knotName_->setText(QStringLiteral("\u2026"));
    if (!namer_) return;
    QPointer<TemplateDialog> self(this);
    namer_(choice_->cells, [self, generation](const QString& name) {
        if (self && self->generation_ == generation) self->knotName_->setText(name);
    });
}

void TemplateDialog::showError(const QString& message) {
    ++generation_;
    error_->setText(message);
    error_->show();
    create_->setEnabled(false);
    preview_->setCells(nullptr);
    size_->clear();
    knotName_->clear();
}

}  // namespace zindle

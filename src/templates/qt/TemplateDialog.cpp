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

QString fromBytes(const std::string& bytes) { return toQString(bytes); }

// A parameter's control is named for its option in camel case, "--half-twists"
// giving "halfTwists".
QString objectNameOf(const std::string& option) {
    QString name;
    bool capital = false;
    for (const char c : option.substr(2)) {
        if (c == '-') {
            capital = true;
            continue;
        }
        name += capital ? QChar(c).toUpper() : QChar(c);
        capital = false;
    }
    return name;
}

int valueOf(const QWidget* box) {
    if (const auto* number = qobject_cast<const QSpinBox*>(box)) return number->value();
    return static_cast<const QComboBox*>(box)->currentIndex();
}

// The dialog's last entry, after the families.
int shippedIndex() { return static_cast<int>(templateFamilies().size()); }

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
    for (const TemplateFamily& family : templateFamilies()) family_->addItem(toQString(family.title));
    family_->addItem(tr("The knots everyone knows"));
    auto* top = new QFormLayout;
    top->addRow(tr("Family:"), family_);
    layout->addLayout(top);

    pages_ = new QStackedWidget(this);
    for (const TemplateFamily& family : templateFamilies()) pages_->addWidget(buildPage(family));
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
        closed_->setEnabled(index != shippedIndex());
        refresh();
    });
    connect(closed_, &QCheckBox::toggled, this, &TemplateDialog::refresh);
    connect(shippedList_, &QListWidget::currentRowChanged, this, &TemplateDialog::refresh);
}

QWidget* TemplateDialog::buildPage(const TemplateFamily& family) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    std::vector<QWidget*>& boxes = parameterBoxes_.emplace_back();
    const TemplateValues defaults = family.defaults();
    for (const TemplateParameter& p : family.parameters) {
        QWidget* box = nullptr;
        if (p.isChoice()) {
            auto* choice = new QComboBox;
            for (const TemplateWord& word : p.choices) choice->addItem(toQString(word.shown));
            choice->setCurrentIndex(p.defaultValue);
            box = choice;
        } else {
            auto* number = new QSpinBox;
            number->setRange(p.minimum, p.maximumFor(defaults));
            number->setValue(p.defaultValue);
            box = number;
        }
        box->setObjectName(objectNameOf(p.option));
        form->addRow(toQString(p.label), box);
        boxes.push_back(box);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (auto* choice = qobject_cast<QComboBox*>(boxes[i])) {
            connect(choice, &QComboBox::currentIndexChanged, this, &TemplateDialog::refresh);
            continue;
        }
        // The ranges this value bounds follow it before the knot is drawn.
        connect(static_cast<QSpinBox*>(boxes[i]), &QSpinBox::valueChanged, this, [this, &family, boxes, i](int value) {
            for (std::size_t j = 0; j < boxes.size(); ++j)
                if (family.parameters[j].boundBy == static_cast<int>(i))
                    static_cast<QSpinBox*>(boxes[j])->setMaximum(family.parameters[j].maximum(value));
            refresh();
        });
    }
    return page;
}

void TemplateDialog::refresh() {
    const bool closed = closed_->isChecked();
    const int index = family_->currentIndex();
    if (index >= 0 && index < shippedIndex()) {
        const TemplateFamily& family = templateFamilies()[index];
        TemplateValues values;
        for (const QWidget* box : parameterBoxes_[index]) values.push_back(valueOf(box));
        limit_->setText(toQString(shownLimits(family, values)));
        showKnot(family.draw(values, closed), {});
        return;
    }
    limit_->setText(tr("Drawn once and shipped with Zindle"));
    const int row = shippedList_->currentRow();
    if (row < 0 || row >= static_cast<int>(shipped_.size())) {
        showError(tr("No shipped knots were found."));
        return;
    }
    const ShippedTemplate& knot = shipped_[row];
    GeneratedKnot shown;
    shown.cells = knot.cells;
    shown.name = fromQString(knot.name).value_or(std::string());
    const auto box = usedCells(knot.cells);
    shown.columns = box ? box->columns : 0;
    shown.rows = box ? box->rows : 0;
    showKnot(shown, fromQString(knot.references).value_or(std::string()));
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

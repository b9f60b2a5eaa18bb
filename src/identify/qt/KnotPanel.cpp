#include "identify/qt/KnotPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "diagram/UsedCells.h"
#include "identify/qt/NamingLoader.h"

namespace zindle {
namespace {

constexpr int kCellRole = Qt::UserRole;

// Names and polynomials are Regina's UTF-8 (its square root sign, its
// Greek alpha), never cypher bytes.
QString text(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QString pathText(const CordIdentity& c) {
    switch (c.kind) {
    case PathKind::EndsJoined: return QString::fromLatin1(kEndsJoinedNote);
    case PathKind::ClosedLoop: return QStringLiteral("closed loop");
    case PathKind::BreaksOff:
        return QStringLiteral("breaks off at column %1, row %2: %3")
            .arg(c.breakAt->cell.column)
            .arg(c.breakAt->cell.row)
            .arg(text(c.breakAt->reason));
    }
    return {};
}

QString nameText(const CordIdentity& c) {
    if (c.knot) {
        QString name = text(*c.knot);
        if (!c.classical.empty() && c.classical != *c.knot) name += QStringLiteral(" (%1)").arg(text(c.classical));
        if (!c.commonName.empty()) name += QStringLiteral(", ") + text(c.commonName);
        return name;
    }
    if (!c.candidates.empty()) {
        QStringList names;
        for (const std::string& n : c.candidates) names << text(n);
        return QStringLiteral("one of ") + names.join(QStringLiteral(", "));
    }
    return c.note.empty() ? QStringLiteral("not named") : text(c.note);
}

// A cord's names as a tyer says them: the common name, the classical
// name, the census name, each once.
QString fullName(const CordIdentity& c) {
    if (!c.knot) return nameText(c);
    QStringList names;
    for (const std::string* name : {&c.commonName, &c.classical, &*c.knot})
        if (!name->empty() && !names.contains(text(*name))) names << text(*name);
    return names.join(QStringLiteral(", "));
}

// A tree line too long for its column is elided; the tip holds it whole.
QTreeWidgetItem* withTips(QTreeWidgetItem* item) {
    for (int column = 0; column < item->columnCount(); ++column) item->setToolTip(column, item->text(column));
    return item;
}

void addLine(QTreeWidgetItem* parent, const QString& label, const std::string& value) {
    if (!value.empty()) withTips(new QTreeWidgetItem(parent, {label, text(value)}));
}

// Nothing to name on a grid without tiles: answered as the namer would,
// though still by the worker, so that it keeps its place among the
// requests.
KnotIdentifier::Namer tilesOnly(KnotIdentifier::Namer namer) {
    return [namer = std::move(namer)](const CellArray& cells, const IdentifyOptions& options) {
        return usedCells(cells) ? namer(cells, options) : Identification{};
    };
}

}  // namespace

KnotPanel::KnotPanel(QWidget* parent) : KnotPanel(KnotIdentifier::censusNamer(), parent) {}

KnotPanel::KnotPanel(KnotIdentifier::Namer namer, QWidget* parent)
    : QDockWidget(QStringLiteral("Knot"), parent), identifier_(new KnotIdentifier(tilesOnly(std::move(namer)), this)) {
    setObjectName(QStringLiteral("Knot"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    // The knot's name first, whole: wrapped, never cut at the panel's edge.
    name_ = new QLabel(body);
    name_->setObjectName(QStringLiteral("knotName"));
    name_->setWordWrap(true);
    name_->setTextFormat(Qt::PlainText);
    name_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = name_->font();
    bold.setBold(true);
    name_->setFont(bold);
    name_->hide();
    status_ = new QLabel(QStringLiteral("No cords yet."), body);
    status_->setObjectName(QStringLiteral("knotStatus"));
    status_->setWordWrap(true);
    results_ = new QTreeWidget(body);
    results_->setObjectName(QStringLiteral("knotResults"));
    results_->setColumnCount(2);
    results_->setHeaderHidden(true);
    // The values take what the captions leave, elided where too long.
    results_->header()->setStretchLastSection(true);
    results_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    results_->setTextElideMode(Qt::ElideRight);
    layout->addWidget(name_);
    layout->addWidget(status_);
    layout->addWidget(results_, 1);
    setWidget(body);

    // Tie along: the passes one at a time, lit in the drawing and the chart.
    auto* tieAlong = new QWidget(body);
    tieAlong->setObjectName(QStringLiteral("tieAlong"));
    auto* tieLayout = new QVBoxLayout(tieAlong);
    tieLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Tie along:"), tieAlong));
    previousPassButton_ = new QPushButton(QStringLiteral("Previous"), tieAlong);
    previousPassButton_->setObjectName(QStringLiteral("previousPassButton"));
    previousPassButton_->setToolTip(QStringLiteral("The pass before (Page Up in the drawing or the chart)"));
    nextPassButton_ = new QPushButton(QStringLiteral("Next"), tieAlong);
    nextPassButton_->setObjectName(QStringLiteral("nextPassButton"));
    nextPassButton_->setToolTip(QStringLiteral("The next pass (Page Down in the drawing or the chart)"));
    buttons->addWidget(previousPassButton_);
    buttons->addWidget(nextPassButton_);
    buttons->addStretch(1);
    passText_ = new QLabel(tieAlong);
    passText_->setObjectName(QStringLiteral("tieAlongText"));
    passText_->setWordWrap(true);
    tieLayout->addLayout(buttons);
    tieLayout->addWidget(passText_);
    layout->addWidget(tieAlong);
    connect(previousPassButton_, &QPushButton::clicked, this, [this] { stepPass(-1); });
    connect(nextPassButton_, &QPushButton::clicked, this, [this] { stepPass(1); });
    showCurrentPass();
    connect(identifier_, &KnotIdentifier::identified, this, &KnotPanel::showIdentification);
    connect(results_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { itemClicked(item); });
}

KnotPanel::~KnotPanel() = default;

void KnotPanel::setLengthSettings(double cellMm, double allowance) {
    IdentifyOptions options;
    options.cellMm = cellMm;
    options.allowance = allowance;
    identifierAllowance_ = allowance;
    identifier_->setOptions(options);
}

void KnotPanel::setSparSizes(const SparSizes& sizes) { sizes_ = sizes; }

void KnotPanel::setCells(const CellArray& cells) {
    waiting_ = true;
    if (!cells_) cells_ = std::make_unique<CellArray>();
    *cells_ = cells;
    identifier_->identifyCells(cells);
}

void KnotPanel::showIdentification(std::shared_ptr<const Identification> result) {
    shown_ = std::move(result);
    waiting_ = false;
    results_->clear();
    const Identification& id = *shown_;
    // Only the newest cells' result is ever shown, so it is of cells_.
    cylinder_ = cells_ ? cylinderFromCells(*cells_) : CylinderKnot();
    if (!cells_) cylinder_.error = "no cells";
    for (const CordIdentity& c : id.cords) {
        auto* cord = withTips(new QTreeWidgetItem(results_, {QStringLiteral("Cord %1").arg(c.cord + 1), nameText(c)}));
        withTips(new QTreeWidgetItem(cord, {QStringLiteral("Path"), pathText(c)}));
        if (c.kind != PathKind::BreaksOff) {
            new QTreeWidgetItem(cord, {QStringLiteral("Crossings"), QStringLiteral("%1, %2 after simplifying")
                                                                       .arg(c.crossings)
                                                                       .arg(c.reducedCrossings)});
            addLine(cord, QStringLiteral("Chirality"), c.chirality);
            addLine(cord, QStringLiteral("Jones"), c.jones);
            addLine(cord, QStringLiteral("HOMFLY-PT"), c.homfly);
            addLine(cord, QStringLiteral("Alexander"), c.alexander);
            if (c.determinant) addLine(cord, QStringLiteral("Determinant"), std::to_string(c.determinant));
        }
        for (const CordTying& t : id.tying) {
            if (t.cord != c.cord) continue;
            auto* tying = withTips(new QTreeWidgetItem(cord, {QStringLiteral("Tying"), lengthText(t)}));
            for (std::size_t p = 0; p < t.passes.size(); ++p) {
                const TyingPass& pass = t.passes[p];
                auto* passItem = withTips(new QTreeWidgetItem(
                    tying, {QStringLiteral("Pass %1").arg(p + 1), pass.runs.empty() ? QStringLiteral("-") : text(pass.runs)}));
                for (const TyingCrossing& x : pass.crossings) {
                    auto* item = withTips(new QTreeWidgetItem(
                        passItem, {x.over ? QStringLiteral("over") : QStringLiteral("under"),
                                   QStringLiteral("cord %1 pass %2 at column %3, row %4")
                                       .arg(x.otherCord + 1)
                                       .arg(x.otherPass + 1)
                                       .arg(x.cell.column)
                                       .arg(x.cell.row)}));
                    item->setData(0, kCellRole, QPoint(x.cell.column, x.cell.row));
                }
            }
        }
        cord->setExpanded(true);
    }
    QStringList names;
    for (const CordIdentity& c : id.cords)
        names << (id.cords.size() == 1 ? fullName(c) : QStringLiteral("Cord %1: %2").arg(c.cord + 1).arg(fullName(c)));
    name_->setText(names.join(QLatin1Char('\n')));
    name_->setToolTip(name_->text());
    name_->setVisible(!names.isEmpty());
    if (id.cords.empty()) {
        status_->setText(QStringLiteral("No cords yet."));
    } else {
        QStringList parts{QStringLiteral("%1 component%2").arg(id.link.components).arg(id.link.components == 1 ? "" : "s")};
        for (const LinkingNumber& l : id.link.linkingNumbers)
            parts << QStringLiteral("linking number of cords %1 and %2: %3").arg(l.first + 1).arg(l.second + 1).arg(l.value);
        if (id.link.split) parts << QStringLiteral("falls apart");
        if (!id.trace.strayTiles.empty())
            parts << QStringLiteral("%1 tiles on no cord's path").arg(id.trace.strayTiles.size());
        if (!id.trace.oneStrandCrossings.empty())
            parts << QStringLiteral("%1 crossings with one strand").arg(id.trace.oneStrandCrossings.size());
        QString line = parts.join(QStringLiteral("; "));
        // The link by its name first, when the cords make one.
        if (id.link.components > 1)
            if (const std::string named = namedLinkLine(id); !named.empty()) line = text(named) + QLatin1Char('\n') + line;
        status_->setText(line);
    }
    passes_ = zindle::tieAlongPasses(id.trace, id.tying, &cylinder_);
    if (currentPass_ >= int(passes_.size())) currentPass_ = -1;
    showCurrentPass();
    emit currentPassChanged();
    emit identificationShown();
}

QString KnotPanel::lengthText(const CordTying& t) const {
    const QString cells = QStringLiteral("%1 cells").arg(t.pathCells);
    if (cylinder_.ok()) {
        SparSizes sizes = sizes_;
        sizes.allowance = identifierAllowance_;
        const CordLength length = cordLength(cylinder_.leads, cylinder_.bights, sizes);
        if (length.ok())
            return QStringLiteral("%1 mm round a %2 mm spar (%3 leads, %4 bights; %5)")
                .arg(length.lengthMm / double(cylinder_.cords.size()), 0, 'f', 0)
                .arg(sizes.sparMm)
                .arg(cylinder_.leads)
                .arg(cylinder_.bights)
                .arg(cells);
        return QStringLiteral("%1, %2 mm from the cells (the sizes: %3)")
            .arg(cells)
            .arg(t.lengthMm, 0, 'f', 0)
            .arg(QString::fromLatin1(length.error.c_str()));
    }
    return QStringLiteral("%1, %2 mm from the cells (not a cylinder knot)").arg(cells).arg(t.lengthMm, 0, 'f', 0);
}

void KnotPanel::stepPass(int step) {
    const int wanted = std::clamp(currentPass_ + step, -1, int(passes_.size()) - 1);
    if (wanted == currentPass_) return;
    currentPass_ = wanted;
    showCurrentPass();
    emit currentPassChanged();
}

void KnotPanel::showCurrentPass() {
    previousPassButton_->setEnabled(currentPass_ >= 0);
    nextPassButton_->setEnabled(currentPass_ + 1 < int(passes_.size()));
    if (currentPass_ < 0) {
        passText_->setText(passes_.empty() ? QStringLiteral("No passes to tie yet.")
                                           : QStringLiteral("Next lights pass 1 from the working end."));
        return;
    }
    const TieAlongPass& pass = passes_[currentPass_];
    // The pass first, then what the tyer does next: the first crossing it makes.
    passText_->setText(QStringLiteral("%1\n%2 (pass %3 of %4 in all)")
                           .arg(QString::fromLatin1(pass.text.c_str()), QString::fromLatin1(pass.next.c_str()))
                           .arg(currentPass_ + 1)
                           .arg(passes_.size()));
}

void KnotPanel::itemClicked(QTreeWidgetItem* item) {
    const QVariant cell = item->data(0, kCellRole);
    if (!cell.isValid()) return;
    const QPoint at = cell.toPoint();
    emit crossingChosen(at.x(), at.y());
}

}  // namespace zindle

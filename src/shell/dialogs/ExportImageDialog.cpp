#include "shell/dialogs/ExportImageDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <filesystem>

#include "files/qt/FileBytes.h"
#include "settings/Settings.h"

using namespace zindle;

namespace {

// The scale box's entries; the last asks for a width.
constexpr int kFactors[] = {1, 2, 4};
constexpr int kWidthEntry = 3;
static_assert(setting::exportScale.most == kWidthEntry);
static_assert(setting::exportFormat.most == static_cast<int>(ImageFormat::Pdf));

const QString kFilters[] = {QStringLiteral("PNG image (*.png)"), QStringLiteral("SVG drawing (*.svg)"),
                            QStringLiteral("PDF document (*.pdf)")};

}  // namespace

ExportImageDialog::ExportImageDialog(const QString& suggestedName, const QString& suggestedFolder, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ExportImageDialog"));
    setWindowTitle(QStringLiteral("Export Image"));

    fileField = new QLineEdit(this);
    fileField->setObjectName(QStringLiteral("fileField"));
    fileField->setMinimumWidth(320);
    browseButton = new QPushButton(QStringLiteral("&Browse..."), this);
    browseButton->setObjectName(QStringLiteral("browseButton"));
    formatBox = new QComboBox(this);
    formatBox->setObjectName(QStringLiteral("formatBox"));
    formatBox->addItems({QStringLiteral("PNG image"), QStringLiteral("SVG drawing"), QStringLiteral("PDF document")});
    wholeAreaBox = new QCheckBox(QStringLiteral("The whole &visible area, not just the knot"), this);
    wholeAreaBox->setObjectName(QStringLiteral("wholeAreaBox"));
    gridBox = new QCheckBox(QStringLiteral("&Grid"), this);
    gridBox->setObjectName(QStringLiteral("gridBox"));
    sparBox = new QCheckBox(QStringLiteral("&Spar bands"), this);
    sparBox->setObjectName(QStringLiteral("sparBox"));
    scaleBox = new QComboBox(this);
    scaleBox->setObjectName(QStringLiteral("scaleBox"));
    scaleBox->addItems({QStringLiteral("1×"), QStringLiteral("2×"), QStringLiteral("4×"),
                        QStringLiteral("Width in pixels")});
    widthBox = new QSpinBox(this);
    widthBox->setObjectName(QStringLiteral("widthBox"));
    widthBox->setRange(setting::exportWidth.least, setting::exportWidth.most);
    widthBox->setSuffix(QStringLiteral(" px"));
    buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Save)->setText(QStringLiteral("&Export"));

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileField, 1);
    fileRow->addWidget(browseButton);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(scaleBox);
    scaleRow->addWidget(widthBox);
    // A row of several controls gets no label buddy from the form: without
    // one the label would show its "&".
    const auto labelFor = [this](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    auto* form = new QFormLayout(this);
    form->addRow(labelFor(QStringLiteral("&File:"), fileField), fileRow);
    form->addRow(QStringLiteral("F&ormat:"), formatBox);
    form->addRow(QString(), wholeAreaBox);
    form->addRow(QString(), gridBox);
    form->addRow(QString(), sparBox);
    form->addRow(labelFor(QStringLiteral("S&cale (PNG):"), scaleBox), scaleRow);
    form->addRow(buttons);

    const UserSettings settings;
    formatBox->setCurrentIndex(settings.value(setting::exportFormat));
    wholeAreaBox->setChecked(settings.value(setting::exportWholeArea));
    gridBox->setChecked(settings.value(setting::exportGrid));
    sparBox->setChecked(settings.value(setting::exportSpar));
    scaleBox->setCurrentIndex(settings.value(setting::exportScale));
    widthBox->setValue(settings.value(setting::exportWidth));
    const QString folder = suggestedFolder.isEmpty() ? settings.value(setting::exportFolder) : suggestedFolder;
    const QString name = suggestedName.isEmpty() ? QStringLiteral("knot") : suggestedName;
    fileField->setText(QDir(folder).filePath(name + QLatin1Char('.') + imageSuffix(format())));

    connect(browseButton, &QPushButton::clicked, this, &ExportImageDialog::browse);
    connect(fileField, &QLineEdit::textChanged, this, &ExportImageDialog::followExtension);
    connect(fileField, &QLineEdit::textChanged, this, &ExportImageDialog::updateControls);
    connect(formatBox, &QComboBox::currentIndexChanged, this, &ExportImageDialog::followFormat);
    connect(formatBox, &QComboBox::currentIndexChanged, this, &ExportImageDialog::updateControls);
    connect(scaleBox, &QComboBox::currentIndexChanged, this, &ExportImageDialog::updateControls);
    connect(buttons, &QDialogButtonBox::accepted, this, &ExportImageDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ExportImageDialog::reject);
    updateControls();
}

QString ExportImageDialog::path() const {
    const QString typed = fileField->text().trimmed();
    if (imageFormatFor(typed) || typed.isEmpty()) return typed;
    return typed + QLatin1Char('.') + imageSuffix(format());
}

ImageFormat ExportImageDialog::format() const { return static_cast<ImageFormat>(formatBox->currentIndex()); }

PictureOptions ExportImageDialog::options() const {
    return {wholeAreaBox->isChecked(), gridBox->isChecked(), sparBox->isChecked()};
}

PngScale ExportImageDialog::scale() const {
    const int entry = scaleBox->currentIndex();
    if (entry == kWidthEntry) return {1, widthBox->value()};
    return {kFactors[std::clamp(entry, 0, 2)], 0};
}

void ExportImageDialog::browse() {
    QString filter = kFilters[formatBox->currentIndex()];
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export Image"), path(),
        kFilters[0] + QStringLiteral(";;") + kFilters[1] + QStringLiteral(";;") + kFilters[2], &filter);
    if (chosen.isEmpty()) return;
    // The file dialog has asked about replacing it already.
    confirmedPath = chosen;
    for (int i = 0; i < 3; ++i)
        if (filter == kFilters[i]) formatBox->setCurrentIndex(i);
    fileField->setText(chosen);
}

void ExportImageDialog::followExtension() {
    if (const auto typed = imageFormatFor(fileField->text().trimmed()))
        formatBox->setCurrentIndex(static_cast<int>(*typed));
}

void ExportImageDialog::followFormat() {
    // Only a known extension is the format's; any other stays part of the name.
    const QString text = fileField->text();
    const auto typed = imageFormatFor(text.trimmed());
    if (!typed || *typed == format()) return;
    const int end = text.lastIndexOf(QLatin1Char('.')) + 1;
    fileField->setText(text.left(end) + imageSuffix(format()) + text.mid(end + 3));
}

void ExportImageDialog::updateControls() {
    const bool png = format() == ImageFormat::Png;
    scaleBox->setEnabled(png);
    widthBox->setEnabled(png && scaleBox->currentIndex() == kWidthEntry);
    buttons->button(QDialogButtonBox::Save)->setEnabled(!fileField->text().trimmed().isEmpty());
}

void ExportImageDialog::remember() const {
    UserSettings settings;
    settings.setValue(setting::exportFormat, formatBox->currentIndex());
    settings.setValue(setting::exportWholeArea, wholeAreaBox->isChecked());
    settings.setValue(setting::exportGrid, gridBox->isChecked());
    settings.setValue(setting::exportSpar, sparBox->isChecked());
    settings.setValue(setting::exportScale, scaleBox->currentIndex());
    settings.setValue(setting::exportWidth, widthBox->value());
    settings.setValue(setting::exportFolder, QFileInfo(path()).absolutePath());
}

void ExportImageDialog::accept() {
    const QString target = path();
    if (target.isEmpty()) return;
    std::error_code error;
    if (target != confirmedPath && std::filesystem::exists(fileSystemPath(target), error)) {
        const auto answer = QMessageBox::question(
            this, QStringLiteral("Export Image"),
            QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(target).fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) return;
    }
    remember();
    QDialog::accept();
}

#include "shell/dialogs/PreferencesDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "settings/LibraryChoice.h"
#include "settings/Settings.h"

namespace {

template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The allowance is a fraction, shown in percent.
int percent(double fraction) { return int(std::lround(fraction * 100)); }

}  // namespace

PreferencesDialog::PreferencesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PreferencesDialog"));
    setWindowTitle(QStringLiteral("Preferences"));

    auto* find = new QGroupBox(QStringLiteral("Where Find looks"), this);
    auto* findLayout = new QGridLayout(find);
    ownLibraryButton = named(new QRadioButton(QStringLiteral("My own library folder"), find), "ownLibraryButton");
    libraryFolderField = named(new QLineEdit(find), "libraryFolderField");
    chooseFolderButton = named(new QPushButton(QStringLiteral("Choose..."), find), "chooseFolderButton");
    publishedLibraryButton =
        named(new QRadioButton(QStringLiteral("A published library at this address"), find), "publishedLibraryButton");
    libraryAddressField = named(new QLineEdit(find), "libraryAddressField");
    libraryAddressField->setPlaceholderText(QStringLiteral("https://knots.example.org/"));
    addressError = named(new QLabel(find), "addressError");
    addressError->setWordWrap(true);
    addressError->setStyleSheet(QStringLiteral("color: #b00000"));
    addressError->hide();
    findLayout->addWidget(ownLibraryButton, 0, 0, 1, 2);
    findLayout->addWidget(libraryFolderField, 1, 0);
    findLayout->addWidget(chooseFolderButton, 1, 1);
    findLayout->addWidget(publishedLibraryButton, 2, 0, 1, 2);
    findLayout->addWidget(libraryAddressField, 3, 0, 1, 2);
    findLayout->addWidget(addressError, 4, 0, 1, 2);

    cellMmBox = named(new QDoubleSpinBox(this), "cellMmBox");
    cellMmBox->setRange(zindle::setting::printCellMm.least, zindle::setting::printCellMm.most);
    cellMmBox->setDecimals(2);
    cellMmBox->setSuffix(QStringLiteral(" mm"));
    allowanceBox = named(new QSpinBox(this), "allowanceBox");
    allowanceBox->setRange(percent(zindle::setting::lengthAllowance.least),
                           percent(zindle::setting::lengthAllowance.most));
    allowanceBox->setSuffix(QStringLiteral(" %"));
    const auto millimetres = [this](const zindle::NumberSetting<double>& setting, const char* name) {
        auto* box = named(new QDoubleSpinBox(this), name);
        box->setRange(setting.least, setting.most);
        box->setDecimals(1);
        box->setSuffix(QStringLiteral(" mm"));
        return box;
    };
    sparMmBox = millimetres(zindle::setting::sparMm, "sparMmBox");
    cordMmBox = millimetres(zindle::setting::cordMm, "cordMmBox");
    pliesBox = named(new QSpinBox(this), "pliesBox");
    pliesBox->setRange(zindle::setting::plies.least, zindle::setting::plies.most);
    sizesError = named(new QLabel(this), "sizesError");
    sizesError->setWordWrap(true);
    sizesError->setStyleSheet(QStringLiteral("color: #b00000"));
    sizesError->hide();
    auto* sizes = new QFormLayout;
    sizes->addRow(QStringLiteral("Print dialog's cell size:"), cellMmBox);
    sizes->addRow(QStringLiteral("Cord length allowance:"), allowanceBox);
    sizes->addRow(QStringLiteral("Spar's diameter:"), sparMmBox);
    sizes->addRow(QStringLiteral("Cord's diameter:"), cordMmBox);
    sizes->addRow(QStringLiteral("Plies (times the lead is followed):"), pliesBox);
    sizes->addRow(sizesError);

    // The variables win over these settings; say so rather than leave the
    // user wondering why a choice made here has no effect.
    QStringList overrides;
    const zindle::TextSetting& address = zindle::setting::libraryAddress;
    if (const QString base = zindle::environmentValue(address); !base.isEmpty())
        overrides << QStringLiteral("%1 is set: Find looks at %2 whatever is chosen here.")
                         .arg(QLatin1String(address.environment), base.toHtmlEscaped());
    const zindle::TextSetting& folder = zindle::setting::libraryFolder;
    if (const QString dir = zindle::environmentValue(folder); !dir.isEmpty())
        overrides << QStringLiteral("%1 is set: the library folder is %2 whatever is chosen here.")
                         .arg(QLatin1String(folder.environment), QDir::toNativeSeparators(dir).toHtmlEscaped());
    environmentNote = named(new QLabel(overrides.join(QStringLiteral("<br>")), this), "environmentNote");
    environmentNote->setWordWrap(true);
    environmentNote->setTextFormat(Qt::RichText);
    environmentNote->setVisible(!overrides.isEmpty());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(find);
    layout->addLayout(sizes);
    layout->addWidget(environmentNote);
    layout->addWidget(buttons);

    const zindle::LibraryChoice choice = zindle::libraryChoice();
    (choice.published ? publishedLibraryButton : ownLibraryButton)->setChecked(true);
    libraryFolderField->setText(QDir::toNativeSeparators(choice.folder.isEmpty() ? zindle::libraryDir() : choice.folder));
    libraryAddressField->setText(choice.address);
    // The whole path in sight, as far as half the screen allows.
    const QString shownFolder = libraryFolderField->text();
    const int pathWidth = libraryFolderField->fontMetrics().horizontalAdvance(shownFolder + QStringLiteral("MM"));
    const int room = screen() ? screen()->availableGeometry().width() / 2 : 600;
    libraryFolderField->setMinimumWidth(std::min(pathWidth, room));
    libraryFolderField->setToolTip(shownFolder);
    const zindle::UserSettings settings;
    cellMmBox->setValue(settings.value(zindle::setting::printCellMm));
    allowanceBox->setValue(percent(settings.value(zindle::setting::lengthAllowance)));
    sparMmBox->setValue(settings.value(zindle::setting::sparMm));
    cordMmBox->setValue(settings.value(zindle::setting::cordMm));
    pliesBox->setValue(settings.value(zindle::setting::plies));
    updateEnabled();

    connect(ownLibraryButton, &QRadioButton::toggled, this, &PreferencesDialog::updateEnabled);
    connect(chooseFolderButton, &QPushButton::clicked, this, &PreferencesDialog::chooseFolder);
    connect(libraryAddressField, &QLineEdit::textEdited, addressError, &QLabel::hide);
    for (QDoubleSpinBox* box : {sparMmBox, cordMmBox})
        connect(box, &QDoubleSpinBox::valueChanged, sizesError, &QLabel::hide);
    connect(buttons, &QDialogButtonBox::accepted, this, &PreferencesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PreferencesDialog::reject);
}

void PreferencesDialog::updateEnabled() {
    const bool own = ownLibraryButton->isChecked();
    libraryFolderField->setEnabled(own);
    chooseFolderButton->setEnabled(own);
    libraryAddressField->setEnabled(!own);
}

void PreferencesDialog::chooseFolder() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Library Folder"), libraryFolderField->text());
    if (!folder.isEmpty()) libraryFolderField->setText(QDir::toNativeSeparators(folder));
}

void PreferencesDialog::accept() {
    zindle::LibraryChoice choice;
    choice.published = publishedLibraryButton->isChecked();
    choice.folder = QDir::fromNativeSeparators(libraryFolderField->text().trimmed());
    choice.address = libraryAddressField->text().trimmed();
    if (choice.published) {
        const QString error = zindle::libraryAddressError(choice.address);
        if (!error.isEmpty()) {
            addressError->setText(error);
            addressError->show();
            libraryAddressField->setFocus();
            return;
        }
    }
    if (cordMmBox->value() >= sparMmBox->value()) {
        sizesError->setText(QStringLiteral("The cord must be thinner than the spar: a %1 mm cord round a %2 mm spar.")
                                .arg(cordMmBox->value())
                                .arg(sparMmBox->value()));
        sizesError->show();
        cordMmBox->setFocus();
        return;
    }
    zindle::setLibraryChoice(choice);
    zindle::UserSettings settings;
    settings.setValue(zindle::setting::printCellMm, cellMmBox->value());
    settings.setValue(zindle::setting::lengthAllowance, allowanceBox->value() / 100.0);
    settings.setValue(zindle::setting::sparMm, sparMmBox->value());
    settings.setValue(zindle::setting::cordMm, cordMmBox->value());
    settings.setValue(zindle::setting::plies, pliesBox->value());
    QDialog::accept();
}

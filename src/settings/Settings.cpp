/*
 * Looks up and keeps the user's settings, each described by a constant that carries its key and
 * default. Reads turn the stored QVariant into the setting's type, and numbers are also brought
 * into range at that point, not when they are written. A text goes through kept() and then
 * overridden(), which tries the environment, the kept text and the fallback in that order.
 */
#include "settings/Settings.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>

namespace zindle {
namespace detail {

QString documentsLibraryFolder() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) documents = QDir::homePath();
    return QDir(documents).filePath(QStringLiteral("Zindle Library"));
}

QString builtLibraryBase() { return QStringLiteral(ZINDLE_LIBRARY_BASE); }

QString homeFolder() { return QDir::homePath(); }

}  // namespace detail

QString environmentValue(const TextSetting& setting) {
    return setting.environment ? qEnvironmentVariable(setting.environment) : QString();
}

QString overridden(const TextSetting& setting, const QString& kept) {
    if (QString set = environmentValue(setting); !set.isEmpty()) return set;
    if (!kept.isEmpty()) return kept;
    // The fallback is a function called only when reached, so a folder default is worked out at
    // each lookup.
    return setting.fallback ? setting.fallback() : QString();
}

UserSettings::UserSettings()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zindle"), QStringLiteral("Zindle")) {
    settings_.setFallbacksEnabled(false);
}

double UserSettings::value(const NumberSetting<double>& setting) const {
    return std::clamp(settings_.value(QLatin1String(setting.key), setting.fallback).toDouble(), setting.least,
                      setting.most);
}

int UserSettings::value(const NumberSetting<int>& setting) const {
    // The fallback covers a missing key only: a kept text that is no number converts to 0 and is
    // then clamped, so print/columns gives 1, not 12.
    return std::clamp(settings_.value(QLatin1String(setting.key), setting.fallback).toInt(), setting.least,
                      setting.most);
}

bool UserSettings::value(const SwitchSetting& setting) const {
    return settings_.value(QLatin1String(setting.key), setting.fallback).toBool();
}

QString UserSettings::value(const TextSetting& setting) const { return overridden(setting, kept(setting)); }

QVariant UserSettings::value(const DataSetting& setting) const { return settings_.value(QLatin1String(setting.key)); }

QString UserSettings::kept(const TextSetting& setting) const {
    // Settings of the environment alone have a null key, which must not reach QSettings.
    return setting.key ? settings_.value(QLatin1String(setting.key)).toString() : QString();
}

void UserSettings::setValue(const NumberSetting<double>& setting, double value) {
    settings_.setValue(QLatin1String(setting.key), value);
}

void UserSettings::setValue(const NumberSetting<int>& setting, int value) {
    settings_.setValue(QLatin1String(setting.key), value);
}

void UserSettings::setValue(const SwitchSetting& setting, bool value) {
    settings_.setValue(QLatin1String(setting.key), value);
}

void UserSettings::setValue(const TextSetting& setting, const QString& value) {
    // Without a key the value is dropped. Keeping an empty text brings the fallback back, as
    // overridden() skips empty ones.
    if (setting.key) settings_.setValue(QLatin1String(setting.key), value);
}

void UserSettings::setValue(const DataSetting& setting, const QVariant& value) {
    settings_.setValue(QLatin1String(setting.key), value);
}

}  // namespace zindle

#pragma once

#include <QSettings>

// Where Export Image and Print keep their last choices.
inline QSettings outputSettings() { return QSettings(QStringLiteral("Zindle"), QStringLiteral("Zindle")); }

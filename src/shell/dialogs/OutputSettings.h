#pragma once

#include <QSettings>

// Where Export Image and Print keep their last choices.
inline QSettings outputSettings() { return QSettings(QStringLiteral("Zindle"), QStringLiteral("Zindle")); }

// The cell size the print dialog starts with, in millimetres: its last
// choice, or what Preferences set. The Knot panel's cord lengths use it.
double printCellMm();
void setPrintCellMm(double mm);
// What the Knot panel adds to a cord's length, as a fraction (0.1 is 10 %).
double lengthAllowance();
void setLengthAllowance(double allowance);

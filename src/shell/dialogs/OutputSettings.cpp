#include "shell/dialogs/OutputSettings.h"

#include <algorithm>

#include "identify/Tying.h"

namespace {

const QString kCellMmKey = QStringLiteral("print/cellMm");
const QString kAllowanceKey = QStringLiteral("knot/lengthAllowance");

}  // namespace

double printCellMm() {
    // The print dialog's range, 1 to 100 mm.
    return std::clamp(outputSettings().value(kCellMmKey, zindle::kDefaultCellMm).toDouble(), 1.0, 100.0);
}

void setPrintCellMm(double mm) { outputSettings().setValue(kCellMmKey, mm); }

double lengthAllowance() {
    return std::clamp(outputSettings().value(kAllowanceKey, zindle::kDefaultLengthAllowance).toDouble(), 0.0, 10.0);
}

void setLengthAllowance(double allowance) { outputSettings().setValue(kAllowanceKey, allowance); }

#include "shell/controls/ByteValidator.h"

#include <QWidget>

#include "shell/controls/FieldText.h"

ByteValidator::ByteValidator(QWidget* field) : QValidator(field), field_(field) {}

QValidator::State ByteValidator::validate(QString& input, int&) const {
    QString message;
    if (fieldBytes(input, &message)) return Acceptable;
    showRefusal(field_, message);
    emit refused(message);
    return Invalid;
}

#pragma once

#include <QValidator>

// Refuses any text that fieldBytes refuses, and says so in a tooltip at
// the field, so nothing typed or pasted is lost or altered on Save.
class ByteValidator : public QValidator {
    Q_OBJECT
public:
    explicit ByteValidator(QWidget* field);
    State validate(QString& input, int& pos) const override;

signals:
    void refused(const QString& message) const;

private:
    QWidget* field_;
};

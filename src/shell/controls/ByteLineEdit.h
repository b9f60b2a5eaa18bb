#pragma once

#include <QLineEdit>
#include <string>
#include <string_view>

// A plain single-line edit field whose text is always a byte text.
class ByteLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ByteLineEdit(QWidget* parent = nullptr);

    std::string bytes() const;
    // No change event when the text is what the field already holds.
    void setBytes(std::string_view bytes);

signals:
    void refused(const QString& message);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

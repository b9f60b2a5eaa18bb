#pragma once

#include <QLineEdit>
#include <QValidator>
#include <optional>
#include <string>
#include <string_view>

class QKeyEvent;

// True when the key is the shortcut of one of the actions of `widget`'s
// window. The window's commands win over a field's own editing keys (on X11
// Ctrl+U and Ctrl+D are line editing keys, here they nudge), as menu
// shortcuts do on the original platform.
bool isWindowShortcut(const QWidget* widget, const QKeyEvent* event);

// A text field's own undo and redo keys: the platform's, and Ctrl+Z,
// Ctrl+Shift+Z and Ctrl+Y on every platform. The Edit menu uses the same
// keys for the diagram, and while a field has the focus they stay the
// field's, read-only or not.
enum class HistoryKey { None, Undo, Redo };
HistoryKey historyKey(const QKeyEvent* event);

// The bytes of a field's text, or nothing with `message` saying why not: a
// character the byte mapping cannot store, or a line break or byte 26,
// which would split or end the field's line in a cypher file.
std::optional<std::string> fieldBytes(const QString& text, QString* message = nullptr);

// Shows a refusal briefly at the field.
void showRefusal(QWidget* field, const QString& message);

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

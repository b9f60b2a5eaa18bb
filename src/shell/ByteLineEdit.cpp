/*
 * Keeps the text of a single-line field within what can be stored as bytes. The validator asks
 * fieldBytes for a verdict and its wording, shows a refusal at the field and passes it on through
 * the field's own signal. Keys are settled in two stages: the shortcut override decides whether
 * the field or the window gets a key, and the key press then carries out the undo or redo that the
 * field claimed.
 */
#include "shell/ByteLineEdit.h"

#include <QAction>
#include <QKeyEvent>
#include <QToolTip>
#include <limits>

#include "files/qt/QtByteText.h"
#include "text/LineEditModel.h"

bool isWindowShortcut(const QWidget* widget, const QKeyEvent* event) {
    const QKeySequence key(event->keyCombination());
    const QWidget* window = widget->window();
    // findChildren searches at any depth below the window, and an action counts whether or not it
    // is enabled.
    for (const QAction* action : window->findChildren<QAction*>())
        if (action->shortcuts().contains(key)) return true;
    return false;
}

HistoryKey historyKey(const QKeyEvent* event) {
    const QKeyCombination key = event->keyCombination();
    // The comparison takes the whole set of modifiers, so Ctrl+Shift+Z does not pass for Ctrl+Z
    // here and goes on to the redo test.
    if (event->matches(QKeySequence::Undo) || key == QKeyCombination(Qt::ControlModifier, Qt::Key_Z))
        return HistoryKey::Undo;
    if (event->matches(QKeySequence::Redo) ||
        key == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) ||
        key == QKeyCombination(Qt::ControlModifier, Qt::Key_Y))
        return HistoryKey::Redo;
    return HistoryKey::None;
}

std::optional<std::string> fieldBytes(const QString& text, QString* message) {
    QString bad;
    std::optional<std::string> bytes = zindle::fromQString(text, &bad);
    if (!bytes) {
        if (message) *message = zindle::unmappableMessage(bad);
        return std::nullopt;
    }
    // Text that maps to bytes can still be refused for what those bytes would do to the line.
    switch (zindle::LineEditModel::refusalFor(*bytes)) {
        case zindle::LineEditModel::Refusal::None: return bytes;
        case zindle::LineEditModel::Refusal::LineBreak:
            if (message) *message = QStringLiteral("A line break cannot be kept in a single-line field.");
            break;
        case zindle::LineEditModel::Refusal::EndOfFileMark:
            // 0x1a is 26, the byte refused here; the user gets the same wording as for a character
            // without a byte.
            if (message) *message = zindle::unmappableMessage(QString(QChar(0x1a)));
            break;
    }
    return std::nullopt;
}

void showRefusal(QWidget* field, const QString& message) {
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), message, field);
}

ByteValidator::ByteValidator(QWidget* field) : QValidator(field), field_(field) {}

QValidator::State ByteValidator::validate(QString& input, int&) const {
    QString message;
    // There is no Intermediate answer: QLineEdit turns down an edit that is Invalid, so the text
    // before it stands.
    if (fieldBytes(input, &message)) return Acceptable;
    showRefusal(field_, message);
    emit refused(message);
    return Invalid;
}

ByteLineEdit::ByteLineEdit(QWidget* parent) : QLineEdit(parent) {
    // The stock limit of 32767 would cut a long line read from a file.
    setMaxLength(std::numeric_limits<int>::max());
    auto* validator = new ByteValidator(this);
    connect(validator, &ByteValidator::refused, this, &ByteLineEdit::refused);
    setValidator(validator);
}

// Text without a byte form reads as empty, just as an empty field does.
std::string ByteLineEdit::bytes() const { return zindle::fromQString(text()).value_or(std::string()); }

void ByteLineEdit::setBytes(std::string_view bytes) {
    QString text = zindle::toQString(bytes);
    // setText would also clear the field's undo history and move the cursor to the end.
    if (text != this->text()) setText(text);
}

bool ByteLineEdit::event(QEvent* event) {
    // Qt asks the focused widget before it tries shortcuts. An accepted key comes back as an
    // ordinary key press, for keyPressEvent to handle.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tested before the window's shortcuts, since the Edit menu holds the same keys and would
        // win otherwise.
        if (historyKey(key) != HistoryKey::None) {
            event->accept();
            return true;
        }
        if (isWindowShortcut(this, key)) {
            // Returning here keeps the base class from claiming the key for line editing.
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void ByteLineEdit::keyPressEvent(QKeyEvent* event) {
    // The platform's scheme may lack some of the keys that the field claims.
    switch (historyKey(event)) {
        case HistoryKey::Undo:
            // A read-only field changes nothing but still accepts the key, so it does not travel
            // on to the parent.
            if (!isReadOnly()) undo();
            return event->accept();
        case HistoryKey::Redo:
            if (!isReadOnly()) redo();
            return event->accept();
        case HistoryKey::None: break;
    }
    QLineEdit::keyPressEvent(event);
}

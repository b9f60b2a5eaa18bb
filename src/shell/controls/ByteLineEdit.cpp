#include "shell/controls/ByteLineEdit.h"

#include <QKeyEvent>
#include <limits>

#include "files/qt/QtByteText.h"
#include "shell/controls/ByteValidator.h"
#include "shell/controls/FieldText.h"

ByteLineEdit::ByteLineEdit(QWidget* parent) : QLineEdit(parent) {
    // The stock limit of 32767 would cut a long line read from a file.
    setMaxLength(std::numeric_limits<int>::max());
    auto* validator = new ByteValidator(this);
    connect(validator, &ByteValidator::refused, this, &ByteLineEdit::refused);
    setValidator(validator);
}

std::string ByteLineEdit::bytes() const { return zindle::fromQString(text()).value_or(std::string()); }

void ByteLineEdit::setBytes(std::string_view bytes) {
    QString text = zindle::toQString(bytes);
    if (text != this->text()) setText(text);
}

bool ByteLineEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (historyKey(key) != HistoryKey::None) {
            event->accept();
            return true;
        }
        if (isWindowShortcut(this, key)) {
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
            if (!isReadOnly()) undo();
            return event->accept();
        case HistoryKey::Redo:
            if (!isReadOnly()) redo();
            return event->accept();
        case HistoryKey::None: break;
    }
    QLineEdit::keyPressEvent(event);
}

#include "shell/controls/FieldText.h"

#include <QAction>
#include <QKeyEvent>
#include <QToolTip>
#include <QWidget>

#include "files/qt/QtByteText.h"
#include "text/LineEditModel.h"

bool isWindowShortcut(const QWidget* widget, const QKeyEvent* event) {
    const QKeySequence key(event->keyCombination());
    const QWidget* window = widget->window();
    for (const QAction* action : window->findChildren<QAction*>())
        if (action->shortcuts().contains(key)) return true;
    return false;
}

HistoryKey historyKey(const QKeyEvent* event) {
    const QKeyCombination key = event->keyCombination();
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
    switch (zindle::LineEditModel::refusalFor(*bytes)) {
        case zindle::LineEditModel::Refusal::None: return bytes;
        case zindle::LineEditModel::Refusal::LineBreak:
            if (message) *message = QStringLiteral("A line break cannot be kept in a single-line field.");
            break;
        case zindle::LineEditModel::Refusal::EndOfFileMark:
            if (message) *message = zindle::unmappableMessage(QString(QChar(0x1a)));
            break;
    }
    return std::nullopt;
}

void showRefusal(QWidget* field, const QString& message) {
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), message, field);
}

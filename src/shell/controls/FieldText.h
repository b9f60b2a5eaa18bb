#pragma once

// What the text fields share: which keys are theirs, and which texts a
// cypher file can keep.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

class QKeyEvent;
class QWidget;

// True when the key is the shortcut of one of the actions of `widget`'s
// window. The window's actions win over a field's own editing keys (on X11
// Ctrl+U and Ctrl+D are line editing keys, here they nudge), so an action's
// key does the same wherever the focus is.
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

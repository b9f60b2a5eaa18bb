#pragma once

#include <QBasicTimer>
#include <QRawFont>
#include <QWidget>
#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <string_view>

#include "text/LineEditModel.h"

// A single-line edit field that holds a byte text. A full layer's notation
// is 40,804 bytes, and a stock line edit lays out its whole text on every
// change; this field gives each byte a fixed advance and draws only the
// stretch that can be seen, so setting a text costs a copy. It still
// behaves as an ordinary edit field: cursor, selection, keyboard and mouse
// editing, copy and paste, undo, a context menu. Nothing that the byte
// mapping cannot store ever gets in. The text, cursor, selection and undo
// history live in a LineEditModel; the field keeps the keys, the mouse,
// the clipboard and the painting.
class NotationField : public QWidget {
    Q_OBJECT
public:
    explicit NotationField(QWidget* parent = nullptr);

    const std::string& bytes() const { return model_.text(); }
    // Replaces the text, clears the undo history and puts the cursor at the
    // start. No change event when the text is what the field holds.
    void setBytes(std::string_view bytes);

    // The text through the byte mapping.
    QString text() const;
    // False, and nothing changes, when the text cannot be stored.
    bool setText(const QString& text);

    bool isReadOnly() const { return readonly_; }
    void setReadOnly(bool readonly);

    int cursorPosition() const { return model_.cursor(); }
    void setCursorPosition(int position);
    bool hasSelectedText() const { return model_.hasSelection(); }
    // -1 when nothing is selected.
    int selectionStart() const;
    int selectionLength() const;
    QString selectedText() const;
    void setSelection(int start, int length);
    void selectAll();
    void deselect();

    // As if typed: replaces the selection; refused whole (with a message)
    // when the text cannot be stored.
    bool insert(const QString& text);
    void copy() const;
    void cut();
    void paste();
    void undo();
    void redo();
    bool isUndoAvailable() const { return !readonly_ && model_.canUndo(); }
    bool isRedoAvailable() const { return !readonly_ && model_.canRedo(); }

    // The first byte shown at the left edge.
    int scrollPosition() const { return first_; }
    QRect cursorRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    // The text changed, by the user or by setBytes.
    void textChanged();
    // The user changed the text.
    void textEdited();
    // A left-button click inside the field.
    void clicked();
    // Typed or pasted text was refused; the message says why.
    void refused(const QString& message);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    using EditKind = zindle::LineEditModel::EditKind;

    void updateMetrics();
    QRect textRect() const;
    int baseline() const;
    qreal advance(int index) const { return metrics_->advanceOf(static_cast<unsigned char>(model_.text()[index])); }
    // x of the left edge of byte `index`, widget coordinates.
    qreal xOf(int index) const;
    // The byte boundary nearest to widget x; may lie just outside the view
    // so that dragging past an edge scrolls.
    int hit(qreal x) const;
    int lastVisible() const;

    void moveCursor(int position, bool mark);
    void ensureVisible();
    // Typed, pasted or dropped text: refused whole, with a message, when
    // Save could not keep it.
    bool insertText(const QString& text, EditKind kind);
    void replaceSelection(std::string_view bytes, EditKind kind);
    void erase(int from, int to);
    void edited();
    void changed(bool byUser);
    void restartBlink();
    void refuse(const QString& message);
    void updateSelectionClipboard() const;
    bool handleKey(QKeyEvent* event, bool apply);

    zindle::LineEditModel model_;
    int first_ = 0;
    bool readonly_ = false;

    // Each byte's glyph and advance in the field's font. An advance is
    // measured the first time it is needed: measuring all 256 makes the
    // font engine load every glyph, and costs a start-up milliseconds.
    struct Metrics {
        QFont font;
        QRawFont rawFont;
        std::array<quint32, 256> glyph{};
        mutable std::array<qreal, 256> advance{};
        mutable std::bitset<256> measured;
        qreal advanceOf(unsigned char byte) const;
    };
    std::shared_ptr<const Metrics> metrics_;

    QBasicTimer blink_;
    bool caretShown_ = true;
    bool selecting_ = false;
    bool pressed_ = false;
};

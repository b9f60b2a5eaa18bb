#include "shell/controls/NotationField.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

#include "files/qt/QtByteText.h"
#include "shell/controls/FieldText.h"

namespace {

// The text's distance from the frame, as a stock line edit keeps it.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

void initFrame(const QWidget* field, bool readonly, QStyleOptionFrame& option) {
    option.initFrom(field);
    option.rect = field->contentsRect();
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (readonly) option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
}

}  // namespace

NotationField::NotationField(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    updateMetrics();
}

// ---- text ------------------------------------------------------------------

void NotationField::setBytes(std::string_view bytes) {
    if (!model_.setText(bytes)) return;
    first_ = 0;
    changed(false);
}

QString NotationField::text() const { return zindle::toQString(model_.text()); }

bool NotationField::setText(const QString& text) {
    std::optional<std::string> bytes = zindle::fromQString(text);
    if (!bytes) return false;
    setBytes(*bytes);
    return true;
}

void NotationField::setReadOnly(bool readonly) {
    readonly_ = readonly;
    setAttribute(Qt::WA_InputMethodEnabled, !readonly);
    restartBlink();
    update();
}

int NotationField::selectionStart() const { return hasSelectedText() ? model_.selectionStart() : -1; }

int NotationField::selectionLength() const { return model_.selectionLength(); }

QString NotationField::selectedText() const { return zindle::toQString(model_.selectedText()); }

void NotationField::setCursorPosition(int position) { moveCursor(position, false); }

void NotationField::setSelection(int start, int length) {
    model_.setSelection(start, length);
    ensureVisible();
    update();
    updateSelectionClipboard();
}

void NotationField::selectAll() { setSelection(0, model_.size()); }

void NotationField::deselect() {
    model_.deselect();
    update();
}

bool NotationField::insert(const QString& text) { return insertText(text, EditKind::Other); }

bool NotationField::insertText(const QString& text, EditKind kind) {
    if (readonly_) return false;
    QString message;
    std::optional<std::string> bytes = fieldBytes(text, &message);
    if (!bytes) {
        refuse(message);
        return false;
    }
    replaceSelection(*bytes, kind);
    return true;
}

void NotationField::copy() const {
    if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
}

void NotationField::cut() {
    if (readonly_ || !hasSelectedText()) return;
    copy();
    replaceSelection({}, EditKind::Other);
}

void NotationField::paste() {
    if (readonly_) return;
    const QString clip = QGuiApplication::clipboard()->text();
    if (clip.isEmpty() && !hasSelectedText()) return;
    insert(clip);
}

void NotationField::undo() {
    if (isUndoAvailable() && model_.undo()) edited();
}

void NotationField::redo() {
    if (isRedoAvailable() && model_.redo()) edited();
}

void NotationField::replaceSelection(std::string_view bytes, EditKind kind) {
    // The bytes have passed fieldBytes, which refuses what the model would.
    if (!readonly_ && model_.replaceSelection(bytes, kind)) edited();
}

void NotationField::erase(int from, int to) {
    if (!readonly_ && model_.erase(from, to)) edited();
}

void NotationField::edited() {
    ensureVisible();
    restartBlink();
    changed(true);
}

void NotationField::changed(bool byUser) {
    update();
    emit textChanged();
    if (byUser) emit textEdited();
}

void NotationField::refuse(const QString& message) {
    showRefusal(this, message);
    emit refused(message);
}

void NotationField::updateSelectionClipboard() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

// ---- layout ----------------------------------------------------------------

void NotationField::updateMetrics() {
    // The fields of a window share one font: the first of them works out
    // its glyphs and advances, and the others take them while any field
    // holds them (so none outlives the application's fonts).
    static std::weak_ptr<const Metrics> last;
    const QFont shown = font();
    if (const auto shared = last.lock(); shared && shared->font == shown) {
        metrics_ = shared;
        return;
    }
    auto made = std::make_shared<Metrics>(Metrics{shown, QRawFont::fromFont(shown)});
    Metrics& m = *made;
    std::array<QChar, 256> chars;
    for (int byte = 0; byte < 256; ++byte) {
        QChar ch = zindle::toQString(std::string(1, static_cast<char>(byte))).at(0);
        // Control bytes still take a place, so every byte can be seen and
        // selected.
        if (ch.category() == QChar::Other_Control) ch = QChar(0xFFFD);
        chars[byte] = ch;
    }
    // One glyph a byte: each maps to a single character of the Basic
    // Multilingual Plane. A byte the font lacks is drawn as '?'.
    std::array<quint32, 256> glyphs{};
    int count = 256;
    const QChar question = QLatin1Char('?');
    quint32 questionGlyph = 0;
    int one = 1;
    if (m.rawFont.isValid() && m.rawFont.glyphIndexesForChars(chars.data(), 256, glyphs.data(), &count) &&
        count == 256) {
        m.rawFont.glyphIndexesForChars(&question, 1, &questionGlyph, &one);
        for (int byte = 0; byte < 256; ++byte) m.glyph[byte] = glyphs[byte] ? glyphs[byte] : questionGlyph;
    } else {
        // No raw font: every byte measured as '?', and drawn by no glyph.
        const QFontMetricsF metrics(shown);
        m.glyph.fill(0);
        m.advance.fill(metrics.horizontalAdvance(question));
        m.measured.set();
    }
    metrics_ = made;
    last = made;
}

qreal NotationField::Metrics::advanceOf(unsigned char byte) const {
    if (!measured[byte]) {
        QPointF at;
        rawFont.advancesForGlyphIndexes(&glyph[byte], &at, 1);
        advance[byte] = at.x();
        measured[byte] = true;
    }
    return advance[byte];
}

QRect NotationField::textRect() const {
    QStyleOptionFrame option;
    initFrame(this, readonly_, option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QFontMetrics metrics(font());
    const int top = contents.y() + (contents.height() - metrics.height() + 1) / 2;
    return {contents.x() + kHorizontalMargin, top, contents.width() - 2 * kHorizontalMargin, metrics.height()};
}

int NotationField::baseline() const { return textRect().top() + QFontMetrics(font()).ascent(); }

qreal NotationField::xOf(int index) const {
    qreal x = textRect().left();
    if (index >= first_)
        for (int i = first_; i < index; ++i) x += advance(i);
    else
        for (int i = index; i < first_; ++i) x -= advance(i);
    return x;
}

int NotationField::hit(qreal x) const {
    const QRect area = textRect();
    const int n = model_.size();
    if (x < area.left()) return std::max(0, first_ - 1);
    qreal left = area.left();
    for (int i = first_; i < n; ++i) {
        const qreal a = advance(i);
        if (x < left + a / 2) return i;
        left += a;
        // Past the right edge: one more, so dragging there scrolls.
        if (left > area.right() + 1) return i + 1;
    }
    return n;
}

int NotationField::lastVisible() const {
    const QRect area = textRect();
    const int n = model_.size();
    qreal x = area.left();
    int i = first_;
    while (i < n && x + advance(i) <= area.right() + 1) x += advance(i++);
    return i;
}

void NotationField::ensureVisible() {
    const qreal room = textRect().width() - 1;  // a pixel for the caret
    const int n = model_.size();
    const int cursor = model_.cursor();
    first_ = std::clamp(first_, 0, n);
    if (cursor < first_) {
        first_ = cursor;
    } else {
        qreal width = 0;
        for (int i = first_; i < cursor; ++i) {
            width += advance(i);
            if (width > room) {
                int start = cursor;
                qreal span = 0;
                while (start > 0 && span + advance(start - 1) <= room) span += advance(--start);
                first_ = start;
                break;
            }
        }
    }
    // Keep the view full when the end of the text is in it.
    qreal width = 0;
    int i = first_;
    while (i < n && width <= room) width += advance(i++);
    if (i == n)
        while (first_ > 0 && width + advance(first_ - 1) <= room) width += advance(--first_);
}

QRect NotationField::cursorRect() const {
    const QRect area = textRect();
    return {static_cast<int>(xOf(model_.cursor())), area.top(), 1, area.height()};
}

void NotationField::moveCursor(int position, bool mark) {
    model_.moveCursor(position, mark);
    ensureVisible();
    restartBlink();
    update();
    if (mark) updateSelectionClipboard();
}

// ---- painting --------------------------------------------------------------

void NotationField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame option;
    initFrame(this, readonly_, option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    painter.setClipRect(contents);

    const QRect area = textRect();
    const qreal base = baseline();
    const std::string& text = model_.text();
    const int n = model_.size();
    const int cursor = model_.cursor();
    const int selectedFrom = model_.selectionStart();
    const int selectedTo = model_.selectionEnd();
    const qreal right = contents.right() + 1;

    QList<quint32> plain, chosen;
    QList<QPointF> plainAt, chosenAt;
    qreal x = area.left();
    qreal selectionLeft = -1, selectionRight = -1, caretX = -1;
    int i = first_;
    for (; i < n && x < right; ++i) {
        if (i == cursor) caretX = x;
        const bool selected = i >= selectedFrom && i < selectedTo;
        if (selected && selectionLeft < 0) selectionLeft = x;
        const auto byte = static_cast<unsigned char>(text[i]);
        (selected ? chosen : plain).append(metrics_->glyph[byte]);
        (selected ? chosenAt : plainAt).append(QPointF(x, base));
        x += metrics_->advanceOf(byte);
        if (selected) selectionRight = x;
    }
    if (i == cursor) caretX = x;

    const QPalette& colours = palette();
    if (selectionLeft >= 0)
        painter.fillRect(QRectF(selectionLeft, area.top(), selectionRight - selectionLeft, area.height()),
                         colours.brush(QPalette::Highlight));
    auto draw = [&](const QList<quint32>& glyphs, const QList<QPointF>& at, const QColor& colour) {
        if (glyphs.isEmpty() || !metrics_->rawFont.isValid()) return;
        QGlyphRun run;
        run.setRawFont(metrics_->rawFont);
        run.setGlyphIndexes(glyphs);
        run.setPositions(at);
        painter.setPen(colour);
        painter.drawGlyphRun(QPointF(), run);
    };
    draw(plain, plainAt, colours.color(QPalette::Text));
    draw(chosen, chosenAt, colours.color(QPalette::HighlightedText));

    if (caretShown_ && caretX >= 0 && hasFocus() && !readonly_)
        painter.fillRect(QRectF(std::floor(caretX), area.top(), 1, area.height()), colours.color(QPalette::Text));
}

void NotationField::restartBlink() {
    caretShown_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && !readonly_ && flash >= 2)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
}

void NotationField::timerEvent(QTimerEvent* event) {
    if (event->timerId() != blink_.timerId()) return QWidget::timerEvent(event);
    caretShown_ = !caretShown_;
    update(cursorRect().adjusted(-1, 0, 1, 0));
}

// ---- keyboard --------------------------------------------------------------

bool NotationField::handleKey(QKeyEvent* event, bool apply) {
    using Key = QKeySequence;
    const int n = model_.size();
    const int cursor = model_.cursor();
    auto move = [&](int position, bool mark) {
        if (apply) moveCursor(position, mark);
        return true;
    };
    auto remove = [&](int from, int to) {
        if (readonly_) return false;
        if (apply) erase(from, to);
        return true;
    };

    if (event->matches(Key::MoveToNextChar)) return move(hasSelectedText() ? model_.selectionEnd() : cursor + 1, false);
    if (event->matches(Key::MoveToPreviousChar)) return move(hasSelectedText() ? model_.selectionStart() : cursor - 1, false);
    if (event->matches(Key::SelectNextChar)) return move(cursor + 1, true);
    if (event->matches(Key::SelectPreviousChar)) return move(cursor - 1, true);
    if (event->matches(Key::MoveToNextWord)) return move(model_.wordRight(cursor), false);
    if (event->matches(Key::MoveToPreviousWord)) return move(model_.wordLeft(cursor), false);
    if (event->matches(Key::SelectNextWord)) return move(model_.wordRight(cursor), true);
    if (event->matches(Key::SelectPreviousWord)) return move(model_.wordLeft(cursor), true);
    if (event->matches(Key::MoveToStartOfLine) || event->matches(Key::MoveToStartOfBlock) ||
        event->matches(Key::MoveToStartOfDocument))
        return move(0, false);
    if (event->matches(Key::MoveToEndOfLine) || event->matches(Key::MoveToEndOfBlock) ||
        event->matches(Key::MoveToEndOfDocument))
        return move(n, false);
    if (event->matches(Key::SelectStartOfLine) || event->matches(Key::SelectStartOfBlock) ||
        event->matches(Key::SelectStartOfDocument))
        return move(0, true);
    if (event->matches(Key::SelectEndOfLine) || event->matches(Key::SelectEndOfBlock) ||
        event->matches(Key::SelectEndOfDocument))
        return move(n, true);
    if (event->matches(Key::SelectAll)) {
        if (apply) selectAll();
        return true;
    }
    if (event->matches(Key::Copy)) {
        if (apply) copy();
        return true;
    }
    if (readonly_) return false;
    if (event->matches(Key::Cut)) {
        if (apply) cut();
        return true;
    }
    if (event->matches(Key::Paste)) {
        if (apply) paste();
        return true;
    }
    if (historyKey(event) == HistoryKey::Undo) {
        if (apply) undo();
        return true;
    }
    if (historyKey(event) == HistoryKey::Redo) {
        if (apply) redo();
        return true;
    }
    if (event->matches(Key::DeleteStartOfWord)) return remove(model_.wordLeft(cursor), cursor);
    if (event->matches(Key::DeleteEndOfWord)) return remove(cursor, model_.wordRight(cursor));
    if (event->matches(Key::Delete)) return remove(cursor, cursor + 1);
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (event->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier) return remove(cursor - 1, cursor);

    const QString typed = event->text();
    if (typed.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    for (QChar ch : typed)
        if (!ch.isPrint() && !ch.isSurrogate()) return false;
    if (apply) insertText(typed, EditKind::Typing);
    return true;
}

void NotationField::keyPressEvent(QKeyEvent* event) {
    if (handleKey(event, true))
        event->accept();
    else
        event->ignore();
}

bool NotationField::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (historyKey(key) != HistoryKey::None || (!isWindowShortcut(this, key) && handleKey(key, false)))
            event->accept();
        return true;
    }
    return QWidget::event(event);
}

void NotationField::inputMethodEvent(QInputMethodEvent* event) {
    if (readonly_) return event->ignore();
    if (!event->commitString().isEmpty()) insertText(event->commitString(), EditKind::Typing);
    event->accept();
}

QVariant NotationField::inputMethodQuery(Qt::InputMethodQuery query) const {
    // A little of the text on each side of the cursor is all an input
    // method needs.
    constexpr int kAround = 64;
    const int cursor = model_.cursor();
    const int from = std::max(0, cursor - kAround);
    switch (query) {
        case Qt::ImEnabled: return !readonly_;
        case Qt::ImCursorRectangle: return cursorRect();
        case Qt::ImFont: return font();
        case Qt::ImCursorPosition: return cursor - from;
        case Qt::ImAnchorPosition: return std::clamp(model_.anchor(), from, from + 2 * kAround) - from;
        case Qt::ImSurroundingText:
            return zindle::toQString(std::string_view(model_.text()).substr(static_cast<std::size_t>(from), 2 * kAround));
        case Qt::ImCurrentSelection: return selectedText();
        default: return QWidget::inputMethodQuery(query);
    }
}

// ---- mouse -----------------------------------------------------------------

void NotationField::mousePressEvent(QMouseEvent* event) {
    const qreal x = event->position().x();
    model_.endTypingRun();
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        selecting_ = true;
        moveCursor(std::clamp(hit(x), first_, lastVisible()), event->modifiers() & Qt::ShiftModifier);
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && !readonly_ && clipboard->supportsSelection()) {
        moveCursor(std::clamp(hit(x), first_, lastVisible()), false);
        const QString clip = clipboard->text(QClipboard::Selection);
        if (!clip.isEmpty()) insert(clip);
        return;
    }
    QWidget::mousePressEvent(event);
}

void NotationField::mouseMoveEvent(QMouseEvent* event) {
    if (selecting_ && (event->buttons() & Qt::LeftButton)) moveCursor(hit(event->position().x()), true);
}

void NotationField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    selecting_ = false;
    pressed_ = false;
    updateSelectionClipboard();
    if (click) emit clicked();
}

void NotationField::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    if (model_.size() == 0) return;
    model_.selectWordAt(hit(event->position().x()));
    ensureVisible();
    update();
    updateSelectionClipboard();
}

void NotationField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    auto add = [&](const QString& caption, QKeySequence::StandardKey key, bool enabled, auto&& run) {
        QAction* action = menu.addAction(caption);
        action->setShortcut(key);
        action->setShortcutVisibleInContextMenu(true);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, run);
    };
    const bool selection = hasSelectedText();
    const bool editable = !readonly_;
    add(QStringLiteral("&Undo"), QKeySequence::Undo, isUndoAvailable(), [this] { undo(); });
    add(QStringLiteral("&Redo"), QKeySequence::Redo, isRedoAvailable(), [this] { redo(); });
    menu.addSeparator();
    add(QStringLiteral("Cu&t"), QKeySequence::Cut, editable && selection, [this] { cut(); });
    add(QStringLiteral("&Copy"), QKeySequence::Copy, selection, [this] { copy(); });
    add(QStringLiteral("&Paste"), QKeySequence::Paste,
        editable && !QGuiApplication::clipboard()->text().isEmpty(), [this] { paste(); });
    add(QStringLiteral("Delete"), QKeySequence::Delete, editable && selection,
        [this] { replaceSelection({}, EditKind::Other); });
    menu.addSeparator();
    add(QStringLiteral("Select All"), QKeySequence::SelectAll, model_.size() > 0, [this] { selectAll(); });
    menu.exec(event->globalPos());
}

// ---- focus and state -------------------------------------------------------

void NotationField::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) &&
        !hasSelectedText())
        selectAll();
    restartBlink();
    update();
    QWidget::focusInEvent(event);
}

void NotationField::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) deselect();
    model_.endTypingRun();
    blink_.stop();
    update();
    QWidget::focusOutEvent(event);
}

void NotationField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        updateMetrics();
        ensureVisible();
    }
    update();
    QWidget::changeEvent(event);
}

void NotationField::resizeEvent(QResizeEvent*) { ensureVisible(); }

QSize NotationField::sizeHint() const {
    const QFontMetrics metrics(font());
    const int height = std::max(metrics.height(), 14) + 2 * kVerticalMargin;
    const int width = metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initFrame(this, readonly_, option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize NotationField::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    const int height = metrics.height() + 2 * kVerticalMargin;
    const int width = metrics.maxWidth() + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initFrame(this, readonly_, option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

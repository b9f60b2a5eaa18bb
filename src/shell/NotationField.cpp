/*
 * Implements a one-line text field over a byte string, in which every byte is one character with
 * its own glyph and width. Cursor, anchor and first shown byte are indexes into that string, and
 * the selection lies between cursor and anchor. Typing, input methods, pasting and deleting end in
 * replaceselection, which stores an undo snapshot, replaces the selection and emits the signals;
 * setBytes and setstate swap the whole text instead. Painting, scrolling and hit testing share one
 * width table, which updatemetrics builds from the font, so a font change must rebuild it before
 * anything is measured.
 */
#include "shell/NotationField.h"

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
#include <cstdlib>

#include "files/qt/QtByteText.h"
#include "shell/ByteLineEdit.h"

namespace {

// The text's distance from the frame, as a stock line edit keeps it.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;
// Each undo step holds a full copy of the text. When a 101st step is added, the oldest one is
// dropped.
constexpr std::size_t kUndoLimit = 100;

// Fills the style option for the frame. Painting, layout and size hints share it, so they agree on
// where the frame ends and the text begins.
void initframe(const QWidget* field, bool readonly, QStyleOptionFrame& option) {
    option.initFrom(field);
    option.rect = field->contentsRect();
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (readonly) option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
}

// Only the space separates words; a tab counts as part of a word. The char parameter makes this a
// better match than the C library's int version, should a header bring that in.
bool isspace(char byte) { return byte == ' '; }

}  // namespace

NotationField::NotationField(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Repaints the field when the mouse enters or leaves, so a style can draw a hovered frame.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The glyph and width tables must be filled before the first layout or paint reads them.
    updatemetrics();
}

// ---- text ------------------------------------------------------------------

void NotationField::setBytes(std::string_view bytes) {
    // Equal text leaves the cursor, the undo history and the signals alone. A textChanged handler
    // that sets the same text again therefore does not start a loop.
    if (bytes == text_) return;
    text_.assign(bytes);
    // The old positions and snapshots belong to the old text, so they go with it. changed(false)
    // then emits textChanged without textEdited.
    cursor_ = anchor_ = first_ = 0;
    undo_.clear();
    redo_.clear();
    typingrun_ = false;
    changed(false);
}

QString NotationField::text() const { return zindle::toQString(text_); }

// Text that cannot be converted leaves the field as it was. Unlike insert, this shows no message
// and leaves the answer to the caller.
bool NotationField::setText(const QString& text) {
    std::optional<std::string> bytes = zindle::fromQString(text);
    if (!bytes) return false;
    setBytes(*bytes);
    return true;
}

// Read-only stops replaceselection, while setBytes still works. Turning it on also disables the
// input method and, through restartblink, stops the caret timer.
void NotationField::setReadOnly(bool readonly) {
    readonly_ = readonly;
    setAttribute(Qt::WA_InputMethodEnabled, !readonly);
    restartblink();
    update();
}

// The cursor may lie on either side of the anchor, depending on the direction of selecting, so the
// start is the smaller of the two. -1 means that nothing is selected.
int NotationField::selectionStart() const { return hasSelectedText() ? std::min(cursor_, anchor_) : -1; }

int NotationField::selectionLength() const { return std::abs(cursor_ - anchor_); }

QString NotationField::selectedText() const {
    if (!hasSelectedText()) return {};
    return zindle::toQString(std::string_view(text_).substr(std::min(cursor_, anchor_), selectionLength()));
}

void NotationField::setCursorPosition(int position) { movecursor(position, false); }

// The anchor goes to start and the cursor to start + length, each clamped to the text. A negative
// length selects leftwards: in a longer text, (5, -2) puts the anchor at 5 and the cursor at 3.
void NotationField::setSelection(int start, int length) {
    const int n = static_cast<int>(text_.size());
    anchor_ = std::clamp(start, 0, n);
    cursor_ = std::clamp(start + length, 0, n);
    typingrun_ = false;
    ensurevisible();
    update();
    updateselectionclipboard();
}

void NotationField::selectAll() { setSelection(0, static_cast<int>(text_.size())); }

void NotationField::deselect() {
    anchor_ = cursor_;
    update();
}

// Takes the text whole or not at all: if the conversion fails, the message is shown and the
// selection stays. Edit::Other gives each insertion an undo step of its own.
bool NotationField::insert(const QString& text) {
    if (readonly_) return false;
    QString message;
    std::optional<std::string> bytes = fieldBytes(text, &message);
    if (!bytes) {
        refuse(message);
        return false;
    }
    replaceselection(*bytes, Edit::Other);
    return true;
}

void NotationField::copy() const {
    if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
}

void NotationField::cut() {
    if (readonly_ || !hasSelectedText()) return;
    copy();
    replaceselection({}, Edit::Other);
}

void NotationField::paste() {
    if (readonly_) return;
    const QString clip = QGuiApplication::clipboard()->text();
    if (clip.isEmpty() && !hasSelectedText()) return;
    insert(clip);
}

void NotationField::undo() {
    if (!isUndoAvailable()) return;
    // The present state is saved for redo before setstate overwrites it. The snapshot is moved out
    // of the stack first, because pop_back destroys the element that setstate would otherwise
    // read.
    redo_.push_back({text_, cursor_, anchor_});
    Snapshot snapshot = std::move(undo_.back());
    undo_.pop_back();
    setstate(snapshot);
}

void NotationField::redo() {
    if (!isRedoAvailable()) return;
    // No trimming is needed here. Every redo step was moved over from undo_, and a new edit clears
    // redo_, so the two stacks together never hold more than kUndoLimit steps.
    undo_.push_back({text_, cursor_, anchor_});
    Snapshot snapshot = std::move(redo_.back());
    redo_.pop_back();
    setstate(snapshot);
}

void NotationField::setstate(const Snapshot& snapshot) {
    text_ = snapshot.text;
    cursor_ = snapshot.cursor;
    anchor_ = snapshot.anchor;
    // Ends the typing run, so the next typed character stores a new step instead of joining one
    // from before the undo.
    typingrun_ = false;
    ensurevisible();
    restartblink();
    changed(true);
}

void NotationField::replaceselection(std::string_view bytes, Edit kind) {
    if (readonly_) return;
    if (bytes.empty() && !hasSelectedText()) return;
    // Typing that directly follows typing shares the step already stored: after a, b, c only the
    // snapshot from before a is kept, and one undo removes all three. Typing over a selection
    // needs its own step, and with an empty stack there is none to share.
    const bool coalesce = kind == Edit::Typing && typingrun_ && !hasSelectedText() && !undo_.empty();
    if (!coalesce) {
        undo_.push_back({text_, cursor_, anchor_});
        if (undo_.size() > kUndoLimit) undo_.erase(undo_.begin());
    }
    // The undone states followed from the text as it was, so a new edit discards them.
    redo_.clear();
    // With "abcdef" and bytes 1 to 3 selected, putting in "X" gives start 1, the text "aXef" and
    // the cursor at 2. The length is taken from cursor and anchor, so both must keep their values
    // until the text is replaced.
    const int start = std::min(cursor_, anchor_);
    text_.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(selectionLength()), bytes);
    cursor_ = anchor_ = start + static_cast<int>(bytes.size());
    typingrun_ = kind == Edit::Typing;
    ensurevisible();
    restartblink();
    changed(true);
}

// Edits call this last, so handlers find the text, cursor and scroll position already in step.
// textEdited follows textChanged and marks changes made by the user, undo and redo included.
void NotationField::changed(bool byuser) {
    update();
    emit textChanged();
    if (byuser) emit textEdited();
}

void NotationField::refuse(const QString& message) {
    showRefusal(this, message);
    emit refused(message);
}

// The selection clipboard exists on X11, for example, but not on every platform. An empty
// selection leaves it alone, so a plain click does not wipe out what was marked before.
void NotationField::updateselectionclipboard() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

// ---- layout ----------------------------------------------------------------

void NotationField::updatemetrics() {
    rawfont_ = QRawFont::fromFont(font());
    const QFontMetricsF metrics(font());
    // Glyph 0 stands for a missing character, so it counts as not found. On failure the caller's
    // glyph keeps its value.
    auto glyphfor = [this](QChar ch, quint32& glyph) {
        const QList<quint32> glyphs = rawfont_.glyphIndexesForString(QString(ch));
        if (glyphs.size() != 1 || glyphs[0] == 0) return false;
        glyph = glyphs[0];
        return true;
    };
    quint32 question = 0;
    glyphfor(QLatin1Char('?'), question);
    for (int byte = 0; byte < 256; ++byte) {
        QChar ch = zindle::toQString(std::string(1, static_cast<char>(byte))).at(0);
        // Control bytes still take a place, so every byte can be seen and
        // selected.
        if (ch.category() == QChar::Other_Control) ch = QChar(0xFFFD);
        // Starts as the question mark's glyph, which stays if the font lacks the character. ch is
        // then changed as well, so that the width is the question mark's too.
        quint32 glyph = question;
        if (!glyphfor(ch, glyph)) ch = QLatin1Char('?');
        glyph_[byte] = glyph;
        advance_[byte] = metrics.horizontalAdvance(ch);
    }
    // The glyphs are drawn from the raw font at positions summed from this table, so its own
    // advances replace the measured ones whenever it is valid.
    if (rawfont_.isValid()) {
        QList<QPointF> advances(256);
        rawfont_.advancesForGlyphIndexes(glyph_.data(), advances.data(), 256);
        for (int byte = 0; byte < 256; ++byte) advance_[byte] = advances[byte].x();
    }
}

QRect NotationField::textrect() const {
    QStyleOptionFrame option;
    initframe(this, readonly_, option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QFontMetrics metrics(font());
    // Centres the line, with an odd pixel going above it: 5 spare pixels give (5 + 1) / 2 = 3
    // above and 2 below.
    const int top = contents.y() + (contents.height() - metrics.height() + 1) / 2;
    return {contents.x() + kHorizontalMargin, top, contents.width() - 2 * kHorizontalMargin, metrics.height()};
}

int NotationField::baseline() const { return textrect().top() + QFontMetrics(font()).ascent(); }

// Measures from first_, which sits at the left edge of the text area. An index before it gives an
// x left of that edge: with first_ at 3, index 1 lies the widths of bytes 1 and 2 to the left.
qreal NotationField::xof(int index) const {
    qreal x = textrect().left();
    if (index >= first_)
        for (int i = first_; i < index; ++i) x += advance(i);
    else
        for (int i = index; i < first_; ++i) x -= advance(i);
    return x;
}

int NotationField::hit(qreal x) const {
    const QRect area = textrect();
    const int n = static_cast<int>(text_.size());
    // Left of the text, the answer is one byte before the first shown, so dragging there scrolls
    // back one byte at a time.
    if (x < area.left()) return std::max(0, first_ - 1);
    qreal left = area.left();
    for (int i = first_; i < n; ++i) {
        const qreal a = advance(i);
        // The result is a gap between bytes, and the middle of a glyph decides which. For a glyph
        // 8 wide starting at 10, x = 13 gives the gap before it and x = 14 the gap after.
        if (x < left + a / 2) return i;
        left += a;
        // Past the right edge: one more, so dragging there scrolls.
        if (left > area.right() + 1) return i + 1;
    }
    return n;
}

// Returns the index after the last byte that fits whole. QRect's right() is the last pixel inside,
// hence the + 1 to get the edge itself.
int NotationField::lastvisible() const {
    const QRect area = textrect();
    const int n = static_cast<int>(text_.size());
    qreal x = area.left();
    int i = first_;
    while (i < n && x + advance(i) <= area.right() + 1) x += advance(i++);
    return i;
}

// Skips the rest of the word and then the spaces after it, landing on the next word: in "ab  cd",
// 0 goes to 4.
int NotationField::wordright(int position) const {
    const int n = static_cast<int>(text_.size());
    while (position < n && !isspace(text_[position])) ++position;
    while (position < n && isspace(text_[position])) ++position;
    return position;
}

// The mirror of wordright, spaces first and then the word: in "ab  cd", 6 goes to 4, and 4 goes to
// 0.
int NotationField::wordleft(int position) const {
    while (position > 0 && isspace(text_[position - 1])) --position;
    while (position > 0 && !isspace(text_[position - 1])) --position;
    return position;
}

void NotationField::ensurevisible() {
    const qreal room = textrect().width() - 1;  // a pixel for the caret
    const int n = static_cast<int>(text_.size());
    // After an undo, first_ may lie beyond the end of a shorter text, so the indexes are clamped
    // before any is used to read a byte.
    cursor_ = std::clamp(cursor_, 0, n);
    anchor_ = std::clamp(anchor_, 0, n);
    first_ = std::clamp(first_, 0, n);
    if (cursor_ < first_) {
        first_ = cursor_;
    } else {
        qreal width = 0;
        for (int i = first_; i < cursor_; ++i) {
            width += advance(i);
            if (width > room) {
                // The cursor is past the right edge, so walk back from it until the room is used
                // up, leaving it at the right end. With bytes 8 wide, room 50 and the cursor at
                // 20, six bytes fit and first_ becomes 14.
                int start = cursor_;
                qreal span = 0;
                while (start > 0 && span + advance(start - 1) <= room) span += advance(--start);
                first_ = start;
                break;
            }
        }
    }
    // Keep the view full when the end of the text is in it.
    qreal width = 0;
    // Measures from first_ to the end of the text; if that leaves space, earlier bytes are drawn
    // in. With room 50, ten bytes 8 wide and first_ at 7, the tail takes 24, so first_ falls to 4
    // and the view to 48.
    int i = first_;
    while (i < n && width <= room) width += advance(i++);
    if (i == n)
        while (first_ > 0 && width + advance(first_ - 1) <= room) width += advance(--first_);
}

QRect NotationField::cursorRect() const {
    const QRect area = textrect();
    return {static_cast<int>(xof(cursor_)), area.top(), 1, area.height()};
}

// With mark the anchor stays and the selection grows or shrinks; without it the selection
// collapses. The position is clamped, so callers may pass cursor_ - 1 or cursor_ + 1 at either
// end.
void NotationField::movecursor(int position, bool mark) {
    const int n = static_cast<int>(text_.size());
    cursor_ = std::clamp(position, 0, n);
    if (!mark) anchor_ = cursor_;
    ensurevisible();
    restartblink();
    update();
    if (mark) updateselectionclipboard();
}

// ---- painting --------------------------------------------------------------

void NotationField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame option;
    initframe(this, readonly_, option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    painter.setClipRect(contents);

    const QRect area = textrect();
    const qreal base = baseline();
    const int n = static_cast<int>(text_.size());
    const int selstart = std::min(cursor_, anchor_);
    const int selend = std::max(cursor_, anchor_);
    const qreal right = contents.right() + 1;

    // Plain and selected glyphs are gathered apart, so each colour takes one run. The highlight is
    // filled after this loop and before the runs, or it would cover the glyphs.
    QList<quint32> plain, chosen;
    QList<QPointF> plainat, chosenat;
    qreal x = area.left();
    qreal selleft = -1, selright = -1, caretx = -1;
    int i = first_;
    for (; i < n && x < right; ++i) {
        if (i == cursor_) caretx = x;
        const bool selected = i >= selstart && i < selend;
        if (selected && selleft < 0) selleft = x;
        // A plain char above 0x7F may be negative and would then index before the start of the
        // tables.
        const auto byte = static_cast<unsigned char>(text_[i]);
        (selected ? chosen : plain).append(glyph_[byte]);
        (selected ? chosenat : plainat).append(QPointF(x, base));
        x += advance_[byte];
        if (selected) selright = x;
    }
    // The loop does not visit the place after its last byte, so a caret at the end of the text, or
    // in an empty field, is found here.
    if (i == cursor_) caretx = x;

    const QPalette& colours = palette();
    if (selleft >= 0)
        painter.fillRect(QRectF(selleft, area.top(), selright - selleft, area.height()),
                         colours.brush(QPalette::Highlight));
    auto draw = [&](const QList<quint32>& glyphs, const QList<QPointF>& at, const QColor& colour) {
        if (glyphs.isEmpty() || !rawfont_.isValid()) return;
        QGlyphRun run;
        run.setRawFont(rawfont_);
        run.setGlyphIndexes(glyphs);
        run.setPositions(at);
        painter.setPen(colour);
        painter.drawGlyphRun(QPointF(), run);
    };
    draw(plain, plainat, colours.color(QPalette::Text));
    draw(chosen, chosenat, colours.color(QPalette::HighlightedText));

    if (caretshown_ && caretx >= 0 && hasFocus() && !readonly_)
        painter.fillRect(QRectF(std::floor(caretx), area.top(), 1, area.height()), colours.color(QPalette::Text));
}

// Shows the caret at once after a move or an edit, then toggles it every half flash time: 1000 ms
// gives 500 on and 500 off. A flash time of 0 means no blinking, so the timer stops with the caret
// left on.
void NotationField::restartblink() {
    caretshown_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && !readonly_ && flash >= 2)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
}

void NotationField::timerEvent(QTimerEvent* event) {
    if (event->timerId() != blink_.timerId()) return QWidget::timerEvent(event);
    caretshown_ = !caretshown_;
    update(cursorRect().adjusted(-1, 0, 1, 0));
}

// ---- keyboard --------------------------------------------------------------

bool NotationField::handlekey(QKeyEvent* event, bool apply) {
    using Key = QKeySequence;
    // A key may come through here twice: event asks with apply false whether the field wants it,
    // and keyPressEvent acts with apply true. Nothing may change while apply is false.
    const int n = static_cast<int>(text_.size());
    const int selstart = std::min(cursor_, anchor_);
    const int selend = std::max(cursor_, anchor_);
    auto move = [&](int position, bool mark) {
        if (apply) {
            typingrun_ = false;
            movecursor(position, mark);
        }
        return true;
    };
    auto erase = [&](int from, int to) {
        if (readonly_) return false;
        if (apply) {
            // An existing selection takes the place of the given range. Otherwise the range
            // becomes the selection; Backspace at 0 clamps to an empty one, which replaceselection
            // ignores.
            if (!hasSelectedText()) {
                anchor_ = std::clamp(from, 0, n);
                cursor_ = std::clamp(to, 0, n);
            }
            replaceselection({}, Edit::Other);
        }
        return true;
    };

    // With a selection, an arrow key goes to its edge instead of moving one byte: with bytes 2 to
    // 4 selected, right lands at 5 and left at 2.
    if (event->matches(Key::MoveToNextChar)) return move(hasSelectedText() ? selend : cursor_ + 1, false);
    if (event->matches(Key::MoveToPreviousChar)) return move(hasSelectedText() ? selstart : cursor_ - 1, false);
    if (event->matches(Key::SelectNextChar)) return move(cursor_ + 1, true);
    if (event->matches(Key::SelectPreviousChar)) return move(cursor_ - 1, true);
    if (event->matches(Key::MoveToNextWord)) return move(wordright(cursor_), false);
    if (event->matches(Key::MoveToPreviousWord)) return move(wordleft(cursor_), false);
    if (event->matches(Key::SelectNextWord)) return move(wordright(cursor_), true);
    if (event->matches(Key::SelectPreviousWord)) return move(wordleft(cursor_), true);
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
    // Moving, selecting and copying are done above, so a read-only field still has them; the keys
    // below change the text.
    if (readonly_) return false;
    if (event->matches(Key::Cut)) {
        if (apply) cut();
        return true;
    }
    if (event->matches(Key::Paste)) {
        if (apply) paste();
        return true;
    }
    if (event->matches(Key::Undo)) {
        if (apply) undo();
        return true;
    }
    if (event->matches(Key::Redo)) {
        if (apply) redo();
        return true;
    }
    if (event->matches(Key::DeleteStartOfWord)) return erase(wordleft(cursor_), cursor_);
    if (event->matches(Key::DeleteEndOfWord)) return erase(cursor_, wordright(cursor_));
    if (event->matches(Key::Delete)) return erase(cursor_, cursor_ + 1);
    // Shift and the keypad flag are masked out, so Shift+Backspace erases as Backspace does.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (event->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier) return erase(cursor_ - 1, cursor_);

    const QString typed = event->text();
    if (typed.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // Half of a surrogate pair is not printable by itself, so it is let through and fieldBytes
    // judges the text as a whole.
    for (QChar ch : typed)
        if (!ch.isPrint() && !ch.isSurrogate()) return false;
    // A character that is refused still counts as handled, so the key is not passed on to the
    // parent.
    if (apply) {
        QString message;
        if (std::optional<std::string> bytes = fieldBytes(typed, &message))
            replaceselection(*bytes, Edit::Typing);
        else
            refuse(message);
    }
    return true;
}

void NotationField::keyPressEvent(QKeyEvent* event) {
    if (handlekey(event, true))
        event->accept();
    else
        event->ignore();
}

bool NotationField::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt send the key here as an ordinary press instead of firing
        // a shortcut. Keys that isWindowShortcut claims stay with the window.
        if (!isWindowShortcut(this, key) && handlekey(key, false)) event->accept();
        return true;
    }
    return QWidget::event(event);
}

void NotationField::inputMethodEvent(QInputMethodEvent* event) {
    if (readonly_) return event->ignore();
    if (!event->commitString().isEmpty()) {
        QString message;
        if (std::optional<std::string> bytes = fieldBytes(event->commitString(), &message))
            replaceselection(*bytes, Edit::Typing);
        else
            refuse(message);
    }
    event->accept();
}

QVariant NotationField::inputMethodQuery(Qt::InputMethodQuery query) const {
    // A little of the text on each side of the cursor is all an input
    // method needs.
    constexpr int kAround = 64;
    // Positions are given relative to the excerpt. With the cursor at 100, it starts at 36, the
    // cursor is reported as 64, and an anchor at 10 is clamped to 0.
    const int from = std::max(0, cursor_ - kAround);
    switch (query) {
        case Qt::ImEnabled: return !readonly_;
        case Qt::ImCursorRectangle: return cursorRect();
        case Qt::ImFont: return font();
        case Qt::ImCursorPosition: return cursor_ - from;
        case Qt::ImAnchorPosition: return std::clamp(anchor_, from, from + 2 * kAround) - from;
        case Qt::ImSurroundingText:
            return zindle::toQString(std::string_view(text_).substr(static_cast<std::size_t>(from), 2 * kAround));
        case Qt::ImCurrentSelection: return selectedText();
        default: return QWidget::inputMethodQuery(query);
    }
}

// ---- mouse -----------------------------------------------------------------

void NotationField::mousePressEvent(QMouseEvent* event) {
    const qreal x = event->position().x();
    typingrun_ = false;
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        selecting_ = true;
        // hit may answer one place outside the view. A press is clamped to what is shown, so the
        // text does not scroll under the mouse; a drag is not clamped, and does scroll.
        movecursor(std::clamp(hit(x), first_, lastvisible()), event->modifiers() & Qt::ShiftModifier);
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && !readonly_ && clipboard->supportsSelection()) {
        // This drops the field's own selection but leaves the selection clipboard alone, so text
        // marked here can be pasted here too.
        movecursor(std::clamp(hit(x), first_, lastvisible()), false);
        const QString clip = clipboard->text(QClipboard::Selection);
        if (!clip.isEmpty()) insert(clip);
        return;
    }
    QWidget::mousePressEvent(event);
}

void NotationField::mouseMoveEvent(QMouseEvent* event) {
    if (selecting_ && (event->buttons() & Qt::LeftButton)) movecursor(hit(event->position().x()), true);
}

void NotationField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    // The press and the release must both fall in the field. The second press of a double click
    // does not set pressed_, so its release emits no second click.
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    selecting_ = false;
    pressed_ = false;
    updateselectionclipboard();
    if (click) emit clicked();
}

void NotationField::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    const int n = static_cast<int>(text_.size());
    int at = std::clamp(hit(event->position().x()), 0, n);
    // Past the last glyph hit returns n, where there is no byte, so the last byte is taken
    // instead.
    if (at == n && at > 0) --at;
    if (n == 0) return;
    // Selects the run of the same kind around that byte: in "ab  cd", index 2 selects the two
    // spaces and index 4 selects "cd".
    const bool blank = isspace(text_[at]);
    int start = at, end = at;
    while (start > 0 && isspace(text_[start - 1]) == blank) --start;
    while (end < n && isspace(text_[end]) == blank) ++end;
    setSelection(start, end - start);
}

void NotationField::contextMenuEvent(QContextMenuEvent* event) {
    // exec returns once the menu has closed, so the menu can live on the stack. The enabled states
    // are those at the moment of opening.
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
        [this] { replaceselection({}, Edit::Other); });
    menu.addSeparator();
    add(QStringLiteral("Select All"), QKeySequence::SelectAll, !text_.empty(), [this] { selectAll(); });
    menu.exec(event->globalPos());
}

// ---- focus and state -------------------------------------------------------

void NotationField::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // Arriving by keyboard selects the whole text, unless a selection was kept. A mouse press sets
    // its own cursor, so it is left out.
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) &&
        !hasSelectedText())
        selectAll();
    restartblink();
    update();
    QWidget::focusInEvent(event);
}

void NotationField::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // Switching windows or opening a popup keeps the selection; the field's own context menu needs
    // it for Cut and Copy.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) deselect();
    typingrun_ = false;
    blink_.stop();
    update();
    QWidget::focusOutEvent(event);
}

void NotationField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // The widths come first, because ensurevisible measures with them.
        updatemetrics();
        ensurevisible();
    }
    update();
    QWidget::changeEvent(event);
}

// A new width changes how many bytes fit, so the first shown byte is chosen again.
void NotationField::resizeEvent(QResizeEvent*) { ensurevisible(); }

QSize NotationField::sizeHint() const {
    const QFontMetrics metrics(font());
    // Room for 17 letters x and a line at least 14 pixels high; the style then adds its frame. An
    // x 6 wide gives 6 * 17 + 4 = 106.
    const int height = std::max(metrics.height(), 14) + 2 * kVerticalMargin;
    const int width = metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initframe(this, readonly_, option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize NotationField::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    const int height = metrics.height() + 2 * kVerticalMargin;
    const int width = metrics.maxWidth() + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initframe(this, readonly_, option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

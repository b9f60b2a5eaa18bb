// The text fields: every notation byte passes through unchanged, a full
// layer fits, the notation field edits like any line edit, and no field
// takes a character that Save could not store.

#include <QClipboard>
#include <QtTest>

#include "cypher/Notation.h"
#include "shell/MainWindowFixture.h"

using namespace shelltest;

// Tests the text fields on two levels: inside the main window, where a click on a cord's caption
// carries the field's text into the document's cells, and as bare NotationField and ByteLineEdit
// objects, where keys, mouse and signals are checked alone. The window tests build a layer, take
// its written form as the expected text and follow it through field, cells and clipboard. The
// clipboard is shared by the whole process, so a test that reads or pastes from it puts its own
// text there first. Each test makes its own window or field, and none relies on another having
// run.
class FieldsTest : public QObject {
    Q_OBJECT

private slots:
    void fullLayerPassesWhole();
    void everyNotationBytePassesUnchanged();
    void fieldEditsLikeALineEdit();
    void mouseSelectsAndScrolls();
    void undoAndRedo();
    void readOnlyFieldOnlySelects();
    // Qt Test pairs this slot with the test by name: it runs first and supplies the rows, so both
    // have to be renamed together.
    void unmappableTextIsRefused_data();
    void unmappableTextIsRefused();
    void unchangedTextRaisesNoChange();
};

namespace {

// A layer with every cell filled: 10,201 entries.
void fillLayer(zindle::CellArray& cells, int cord, int code) {
    // Both bounds are inclusive: columns and rows run from 0 to 100, which makes 101 x 101 cells.
    // The other cords of the array keep their zeros.
    for (int c = 0; c <= 100; ++c)
        for (int r = 0; r <= 100; ++r) cells.at(c, r, cord) = code;
}

}  // namespace

void FieldsTest::fullLayerPassesWhole() {
    auto w = openWindow();
    zindle::CellArray full{};
    fillLayer(full, 0, zindle::kHorizontalOver);
    const std::string written = zindle::writtenNotation(full, 0);
    // An entry takes four bytes, a space and three letters as in " aae", so 10,201 entries make
    // 40,804 bytes.
    QCOMPARE(written.size(), std::size_t(40804));

    // From the field into the layer.
    cordField(*w, 0)->setBytes(written);
    // The click on the caption is what reads the field into the document; setBytes alone changes
    // the field. The comparison then covers the whole array, so a stray cell in another cord would
    // fail it too.
    QTest::mouseClick(drawCordButton(*w, 0), Qt::LeftButton);
    QVERIFY(w->document().cells() == full);

    // Back from the layer into an emptied field.
    cordField(*w, 0)->setBytes({});
    QTest::mouseClick(sparRowControl(*w)->nextButton(), Qt::LeftButton);  // at the top: a refresh only
    QCOMPARE(cordField(*w, 0)->bytes(), written);
    // The text must have one character per byte. A mapping that made two characters of one byte,
    // or dropped one, would show here even if bytes() undid it.
    QCOMPARE(cordField(*w, 0)->text().size(), 40804);

    // Copied whole, pasted whole into another cord's field.
    cordField(*w, 0)->setFocus();
    cordField(*w, 0)->selectAll();
    QTest::keyClick(cordField(*w, 0), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text().size(), 40804);
    cordField(*w, 1)->setFocus();
    QTest::keyClick(cordField(*w, 1), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(cordField(*w, 1)->bytes(), cordField(*w, 0)->bytes());
}

// Column and row letters run to byte 197 and tile letters to 255; the
// clipboard and typing carry them through the same mapping.
void FieldsTest::everyNotationBytePassesUnchanged() {
    auto w = openWindow();
    zindle::CellArray layer{};
    // Column and row add up to 100, so the codes lie on a diagonal with one tile to a cell. From
    // 101 on the remainder starts again at 0: code 159 goes to column 58, row 42, in place of code
    // 58. The diagonal therefore ends up holding codes 59 to 159, up to the highest letter, 255.
    for (int code = 1; code <= 159; ++code) layer.at(code % 101, 100 - code % 101, 0) = code;
    // The far corner gives the highest column and row letter at once: 97 + 100 = 197, or C5 in
    // hex. Neither this cell nor the next lies on the diagonal, since 100 + 100 and 30 + 31 are
    // not 100, so no code is overwritten.
    layer.at(100, 100, 0) = zindle::kVerticalDashes;
    layer.at(30, 31, 0) = zindle::kVertical;  // byte 127 as a column letter
    const std::string written = zindle::writtenNotation(layer, 0);
    // Makes sure that the highest letters really occur in the text; without them the round trip
    // below would prove less than it claims.
    QVERIFY(written.find("\xC5\xC5r") != std::string::npos);
    cordField(*w, 0)->setBytes(written);
    QTest::mouseClick(drawCordButton(*w, 0), Qt::LeftButton);
    // Bound as a reference and read again after the later clicks, which write cords 1 and 2 into
    // the same document.
    const zindle::CellArray& cells = w->document().cells();
    QVERIFY(cells == layer);
    QCOMPARE(cordField(*w, 0)->bytes(), written);

    cordField(*w, 0)->selectAll();
    cordField(*w, 0)->copy();
    cordField(*w, 1)->setFocus();
    cordField(*w, 1)->paste();
    QCOMPARE(cordField(*w, 1)->bytes(), written);
    QTest::mouseClick(drawCordButton(*w, 1), Qt::LeftButton);
    // Compared cell by cell between the two cords, because `layer` has cord 0 alone filled and no
    // longer equals the whole array.
    for (int c = 0; c <= 100; ++c)
        for (int r = 0; r <= 100; ++r) QCOMPARE(cells.at(c, r, 1), cells.at(c, r, 0));

    // Typed characters above ASCII are the bytes of the mapping.
    cordField(*w, 2)->setFocus();
    typeText(cordField(*w, 2), QString::fromUtf8(" \xC3\x85\xC3\x85r"));  // « ÅÅr»
    QCOMPARE(cordField(*w, 2)->bytes(), std::string(" \xC5\xC5r"));
    QTest::mouseClick(drawCordButton(*w, 2), Qt::LeftButton);
    QCOMPARE(cells.at(100, 100, 2), int(zindle::kVerticalDashes));
}

void FieldsTest::fieldEditsLikeALineEdit() {
    NotationField field;
    field.resize(200, 21);
    field.show();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    field.setFocus();
    std::string text;
    // 400 entries of four characters make 1,600, far more than 200 pixels can show, so the field
    // has to scroll.
    for (int i = 0; i < 400; ++i) text += " aae";
    field.setBytes(text);
    // Setting a text puts the cursor and the view at its start, not at its end.
    QCOMPARE(field.cursorPosition(), 0);
    QCOMPARE(field.scrollPosition(), 0);

    QTest::keyClick(&field, Qt::Key_End);
    QCOMPARE(field.cursorPosition(), 1600);
    QVERIFY(field.scrollPosition() > 1500);  // the end is in view
    QVERIFY(field.cursorRect().right() <= field.width());
    QTest::keyClick(&field, Qt::Key_Home);
    QCOMPARE(field.scrollPosition(), 0);

    // The two selected characters are replaced by "Zz", which turns " aae aae" into "Zzae aae"
    // with the cursor at 2. Backspace then takes the "z" and Delete the "a" after the cursor,
    // leaving "Ze aae" and the cursor at 1.
    QTest::keyClick(&field, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&field, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(field.selectedText(), QStringLiteral(" a"));
    QTest::keyClicks(&field, "Zz");
    QCOMPARE(field.bytes().substr(0, 6), std::string("Zzae a"));
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_Delete);
    QCOMPARE(field.bytes().substr(0, 4), std::string("Ze a"));
    // Moves to the start of the next word: in "Ze aae" that is position 3, past the space.
    QTest::keyClick(&field, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(field.cursorPosition(), 3);
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(field.selectionLength(), int(field.bytes().size()));
    QTest::keyClick(&field, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(field.bytes(), std::string());
    // Two characters were replaced by two and two more deleted: 1,600 - 2 = 1,598.
    QCOMPARE(QGuiApplication::clipboard()->text().size(), 1598);
    // The first paste leaves the cursor behind its text with nothing selected, so the second adds
    // to it and does not replace it.
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field.bytes().size(), std::size_t(2 * 1598));
}

void FieldsTest::mouseSelectsAndScrolls() {
    NotationField field;
    field.resize(200, 21);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    field.setBytes("abc def ghi");
    // With the cursor at 0 its rectangle marks the left edge of the text; two pixels further right
    // is inside the first letter, so the double click falls on "abc".
    QTest::mouseDClick(&field, Qt::LeftButton, {}, field.cursorRect().center() + QPoint(2, 0));
    QCOMPARE(field.selectedText(), QStringLiteral("abc"));

    std::string text(600, 'm');
    field.setBytes(text);
    const QPoint middle(100, 10);
    QTest::mousePress(&field, Qt::LeftButton, {}, middle);
    // The press sets the anchor of the selection. It has to lie past 0, or the later check of
    // selectionStart could not tell an anchor that was kept from one that was lost.
    const int start = field.cursorPosition();
    QVERIFY(start > 0);
    // Dragging past the right edge scrolls on.
    for (int i = 0; i < 10; ++i) QTest::mouseMove(&field, QPoint(260 + i, 10));
    QTest::mouseRelease(&field, Qt::LeftButton, {}, QPoint(270, 10));
    QVERIFY(field.scrollPosition() > 0);
    QCOMPARE(field.selectionStart(), start);
    QVERIFY(field.selectionLength() > 0);
}

void FieldsTest::undoAndRedo() {
    NotationField field;
    field.show();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    field.setFocus();
    QTest::keyClicks(&field, "aae");
    // Moving the cursor ends the run of typing, so the "x" becomes an undo step of its own, while
    // the three letters before it form a single step.
    QTest::keyClick(&field, Qt::Key_Left);
    QTest::keyClicks(&field, "x");
    QCOMPARE(field.bytes(), std::string("aaxe"));
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field.bytes(), std::string("aae"));
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field.bytes(), std::string());
    // One redo brings back the whole run "aae" and stops there; the "x" would need a second one.
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(field.bytes(), std::string("aae"));
    // A new text clears the history.
    field.setBytes("b");
    QVERIFY(!field.isUndoAvailable());
}

void FieldsTest::readOnlyFieldOnlySelects() {
    NotationField field;
    field.setReadOnly(true);
    field.show();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    field.setFocus();
    // Read-only holds for the user's keys; the program can still set the text.
    field.setBytes("0110");
    QTest::keyClicks(&field, "1");
    QTest::keyClick(&field, Qt::Key_Backspace);
    // Everything is selected before the cut, so a cut that worked would empty the field. The copy
    // below uses the same selection.
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(field.bytes(), std::string("0110"));
    QTest::keyClick(&field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0110"));
}

// Each field refuses, whole, typed or pasted text that Save could not
// write back: an unmappable character, a line break.
void FieldsTest::unmappableTextIsRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    const QString unmappable = QStringLiteral("(U+03A9) cannot be stored");
    // Six fields with three rows each. The pasted rows put storable letters beside the bad
    // character, to show that the paste is refused as a whole and not merely stripped.
    for (const char* field : {"cord 1", "name", "references", "overs index", "cord 2", "cord 3"}) {
        QTest::addRow("%s typed", field) << field << false << QString(QChar(0x03A9)) << unmappable;
        QTest::addRow("%s pasted", field) << field << true << QStringLiteral("ab") + QChar(0x03A9) << unmappable;
        QTest::addRow("%s pasted line break", field)
            << field << true << QStringLiteral("a\nb") << QStringLiteral("line break");
    }
}

void FieldsTest::unmappableTextIsRefused() {
    QFETCH(QString, field);
    QFETCH(bool, paste);
    QFETCH(QString, input);
    QFETCH(QString, message);
    auto w = openWindow();
    auto* target = textField(*w, field);
    auto* notation = qobject_cast<NotationField*>(target);
    auto* line = qobject_cast<ByteLineEdit*>(target);
    // The two classes have no common type here that offers bytes(), so the field is cast to both
    // and one of the casts must succeed.
    QVERIFY(notation || line);
    // The signal is given by name because the two field classes each bring their own `refused`; it
    // is looked up on the actual object at run time.
    QSignalSpy refused(target, SIGNAL(refused(QString)));
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    // A storable character comes first: it shows that the field does take input above ASCII, and
    // gives the refusal a content that must stay as it was.
    typeText(target, QString::fromUtf8("\xC3\xA9"));  // é, byte 233, is stored
    if (paste) {
        QGuiApplication::clipboard()->setText(input);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    } else {
        typeText(target, input);
    }
    const std::string bytes = notation ? notation->bytes() : line->bytes();
    QCOMPARE(bytes, std::string("\xE9"));
    // The number of signals is left open, and the message is taken from the last one.
    QVERIFY(refused.size() >= 1);
    QVERIFY2(refused.last().at(0).toString().contains(message), qPrintable(refused.last().at(0).toString()));
}

void FieldsTest::unchangedTextRaisesNoChange() {
    NotationField field;
    QSignalSpy changed(&field, &NotationField::textChanged);
    field.setBytes(" aae");
    // The second call sets the same text, so it must not signal; listeners would otherwise take it
    // for an edit.
    field.setBytes(" aae");
    QCOMPARE(changed.size(), 1);
    ByteLineEdit line;
    QSignalSpy lineChanged(&line, &QLineEdit::textChanged);
    line.setBytes("x");
    line.setBytes("x");
    QCOMPARE(lineChanged.size(), 1);
    // No cap at 32767 characters.
    const std::string longline(50000, 'n');
    // 32767 is QLineEdit's default maximum length, at which it cuts longer text, so 50,000
    // characters show that ByteLineEdit has raised it.
    line.setBytes(longline);
    QCOMPARE(line.bytes(), longline);
}

QTEST_MAIN(FieldsTest)
#include "test_fields.moc"

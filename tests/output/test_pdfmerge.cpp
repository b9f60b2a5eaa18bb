// PDFs joined into one, read back by poppler as another program reads
// them: every page there, in order, drawn as it was.

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "diagram/Tiles.h"
#include "output/PdfMerge.h"
#include "output/PrintedPages.h"

using namespace zindle;

namespace {

// A PDF of pages each with its own size, a label and a stroke somewhere
// else, so that pages that changed places or lost a resource look different.
QByteArray labelledPdf(const std::vector<int>& labels) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    // At 72 dots an inch one painter unit is one point, so the coordinates and pen widths below
    // are in points whatever the page size.
    pdf.setResolution(72);
    QPainter painter;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const int label = labels[i];
        // The size has to be set before the page is opened, since it applies to the page that
        // begin() or newPage() starts next. Label 1 gives a page 110 mm wide, label 6 one of 160
        // mm.
        pdf.setPageSize(QPageSize(QSizeF(100 + 10 * label, 150), QPageSize::Millimeter));
        // begin() opens the first page itself, so newPage() is called only from the second label
        // on. A failure gives empty bytes.
        if (i == 0 ? !painter.begin(&pdf) : !pdf.newPage()) return {};
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 8 + 2 * label));
        painter.drawText(QPointF(20, 40), QStringLiteral("Page %1").arg(label));
        // The hue has to stay below 360, which holds for labels up to 8. The tests go up to 6, hue
        // 240.
        painter.setPen(QPen(QColor::fromHsv(40 * label, 255, 200), 3));
        painter.drawLine(QPointF(10, 60 + 15 * label), QPointF(200, 90 + 5 * label));
    }
    // The writer puts out the cross-reference table and trailer only when painting ends, so
    // `bytes` is no whole PDF before this.
    painter.end();
    return bytes;
}

// The bytes of every stream, in the order the file holds them.
std::vector<QByteArray> streams(const QByteArray& pdf) {
    std::vector<QByteArray> found;
    for (qsizetype at = 0; (at = pdf.indexOf(">>\nstream\n", at)) >= 0;) {
        // The marker just found is 10 bytes long, so this steps to the first byte of the stream's
        // data.
        at += 10;
        const qsizetype end = pdf.indexOf("\nendstream", at);
        if (end < 0) break;
        found.push_back(pdf.sliced(at, end - at));
        // The search goes on behind the data, so bytes inside a stream are never taken for the
        // start of another.
        at = end;
    }
    return found;
}

// What one poppler program left behind. An exit code of -1 means that it did not start, ran out of
// time or crashed.
struct Poppler {
    int exitCode = -1;
    QByteArray out, err;
};

Poppler runPoppler(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    Poppler result;
    // False both when the program cannot be started and when it is still running after a minute.
    // The result then keeps its -1 and empty output.
    if (!process.waitForFinished(60000)) return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// The pages as poppler draws them at `dpi`, after pdfinfo and pdftoppm read
// the file without a complaint; none when they complain.
std::vector<QImage> popplerPages(const QByteArray& pdf, int dpi) {
    // The folder and all in it go when this returns. That is soon enough, as QImage reads its file
    // in the constructor.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("file.pdf"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size()) return {};
    // Closing flushes the buffer. Without it the programs started below could read a file cut
    // short.
    out.close();
    const Poppler info = runPoppler(QStringLiteral("pdfinfo"), {file});
    // Text on the error stream counts as failure even with exit code 0, because poppler can repair
    // a damaged file, say so there and still succeed.
    if (info.exitCode != 0 || !info.err.isEmpty()) {
        qWarning() << "pdfinfo:" << info.exitCode << info.err;
        return {};
    }
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromLatin1(info.out));
    const Poppler draw =
        runPoppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), file, dir.filePath("page")});
    if (draw.exitCode != 0 || !draw.err.isEmpty() || !pages.hasMatch()) {
        qWarning() << "pdftoppm:" << draw.exitCode << draw.err;
        return {};
    }
    std::vector<QImage> images;
    const int count = pages.captured(1).toInt();
    // pdftoppm pads page numbers to the width of the page count: page-1.ppm among 6 pages,
    // page-01.ppm among 12. A file that is not there becomes a null image, so the vector's length
    // is pdfinfo's count either way.
    const int digits = int(QString::number(count).size());
    for (int page = 1; page <= count; ++page)
        images.emplace_back(dir.filePath(QStringLiteral("page-%1.ppm").arg(page, digits, 10, QLatin1Char('0'))));
    return images;
}

}  // namespace

class PdfMergeTest : public QObject {
    Q_OBJECT

private slots:
    void joinedPdfHoldsEveryPageInOrderAsDrawn() {
        // Parts of two, one and three pages, labelled 1 to 6 throughout, so a part out of place
        // shows as a page out of place.
        const std::vector<QByteArray> parts{labelledPdf({1, 2}), labelledPdf({3}), labelledPdf({4, 5, 6})};
        QString error;
        const QByteArray joined = mergePdfs(parts, error);
        QVERIFY2(!joined.isEmpty(), qPrintable(error));
        std::vector<QByteArray> copied;
        for (const QByteArray& part : parts)
            for (QByteArray& stream : streams(part)) copied.push_back(std::move(stream));
        // Two empty lists would compare equal, so this first makes sure that streams() found
        // something in Qt's files.
        QVERIFY(copied.size() > 6);
        // The streams must come through byte for byte and in the order of the parts; compressing
        // them anew or adding one would fail here even if the pages looked right.
        QVERIFY(streams(joined) == copied);
        std::vector<QImage> expected;
        for (const QByteArray& part : parts)
            for (QImage& page : popplerPages(part, 30)) expected.push_back(std::move(page));
        // popplerPages() gives an empty vector on failure, and two failures would otherwise pass
        // as equal.
        QCOMPARE(expected.size(), std::size_t(6));
        const std::vector<QImage> pages = popplerPages(joined, 30);
        QCOMPARE(pages.size(), expected.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            QVERIFY(!pages[i].isNull());
            QCOMPARE(pages[i].size(), expected[i].size());
            QVERIFY2(pages[i] == expected[i], qPrintable(QStringLiteral("page %1").arg(i + 1)));
        }
        // Pages that all looked alike would match in any order, and the comparison above would
        // prove nothing about it.
        QVERIFY(pages[0] != pages[1]);
    }

    void printedPagesJoinedAreThePagesOfOneWriter() {
        auto cells = std::make_unique<CellArray>();
        // A diagonal of tiles that wraps at row 13 and cycles through three cords: column 14 lands
        // in row 1 with cord 2. The tiles take up columns 0 to 29 and rows 0 to 12, wide enough to
        // need several sheets.
        for (int column = 0; column < 30; ++column) cells->at(column, column % 13, column % 3) = kHorizontal;
        const PictureInput input{*cells, {5, 6}, {}, pictureArea(*cells, false)};
        QString error;
        // The last argument, 1000 here and 2 below, is all that differs between the two calls, and
        // the drawn pages must not depend on it.
        const QByteArray whole = printedPdfBytes(input, 20, kA4, {}, error, 1000);
        QVERIFY2(!whole.isEmpty(), qPrintable(error));
        const QByteArray joined = printedPdfBytes(input, 20, kA4, {}, error, 2);
        QVERIFY2(!joined.isEmpty(), qPrintable(error));
        const std::vector<QImage> expected = popplerPages(whole, 40);
        QVERIFY(expected.size() > 4);
        QCOMPARE(expected.size(), tilingFor(input, 20, kA4).pages.size());
        const std::vector<QImage> pages = popplerPages(joined, 40);
        QCOMPARE(pages.size(), expected.size());
        for (std::size_t i = 0; i < pages.size(); ++i)
            QVERIFY2(pages[i] == expected[i], qPrintable(QStringLiteral("page %1").arg(i + 1)));
    }

    // Each refusal, from one change to a file Qt wrote. Offsets stay
    // right: a change inside an object keeps its length, and what follows
    // the cross-reference table points at nothing.
    void refusesWhatItCannotRead_data() {
        // QTest runs this first, then calls refusesWhatItCannotRead() once for each row. The
        // column names must match those fetched there.
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QString>("error");
        const QByteArray good = labelledPdf({2});
        // Replaces the first match only. When Qt's output no longer holds the text, the row gets
        // bytes that are no PDF, so it fails on the message instead of passing unnoticed.
        const auto changed = [&good](QByteArrayView from, QByteArrayView to) {
            QByteArray pdf = good;
            const qsizetype at = pdf.indexOf(from);
            return at < 0 ? QByteArray("<not found>") : pdf.replace(at, from.size(), to.toByteArray());
        };
        // Inserts just behind the 10 bytes of "trailer\n<<". The table and every object lie before
        // that point, so no offset moves.
        const auto trailer = [&good](QByteArrayView add) {
            QByteArray pdf = good;
            return pdf.insert(pdf.lastIndexOf("trailer\n<<") + 10, add.toByteArray());
        };
        // Cross-reference entry `n`, its 20 bytes replaced by `line`'s first ones.
        const auto entry = [&good](int n, QByteArrayView line) {
            QByteArray pdf = good;
            // Skips the "xref" line and the line with the first number and count, to reach entry
            // 0. Entries are 20 bytes each, so entry 3 starts 60 bytes on.
            const qsizetype table = pdf.indexOf('\n', pdf.lastIndexOf("\nxref\n") + 6) + 1;
            return pdf.replace(table + 20 * n, line.size(), line.toByteArray());
        };
        // The first ten digits of an entry are the object's byte offset in the file.
        const auto offsetOf = [&good](int n) {
            const qsizetype table = good.indexOf('\n', good.lastIndexOf("\nxref\n") + 6) + 1;
            return good.mid(table + 20 * n, 10).toLongLong();
        };
        const QByteArray startxref = good.sliced(good.lastIndexOf("startxref"));
        const auto pageTree = [&good] {
            const qsizetype at = good.indexOf("/Pages ", good.indexOf("/Type /Catalog")) + 7;
            return good.mid(at, good.indexOf(' ', at) - at).toInt();
        }();
        const auto kid = [&good] {
            const qsizetype at = good.indexOf("/Kids \n[\n") + 9;
            return good.mid(at, good.indexOf(' ', at) - at).toInt();
        }();
        // An object that the page refers to but that is not in the page tree. Freeing it leaves
        // the page itself in place, unlike freeing `kid`.
        const auto usedByThePageOnly = [&good] {
            const qsizetype at = good.indexOf("/Annots ") + 8;
            return good.mid(at, good.indexOf(' ', at) - at).toInt();
        }();
        // toInt() gives 0 for text that is no number, so a search that missed stops here, before
        // any row is added.
        QVERIFY(pageTree > 0 && kid > 0 && usedByThePageOnly > 0);

        QTest::newRow("not a PDF") << QByteArray("GIF89a") << "not a PDF";
        QTest::newRow("no startxref") << good.first(good.size() - startxref.size()) << "no startxref";
        QTest::newRow("startxref past the end") << changed(startxref, "startxref\n99999999\n%%EOF\n")
                                                << "a bad startxref";
        QTest::newRow("startxref at no table") << changed(startxref, "startxref\n0\n%%EOF\n")
                                               << "no cross-reference table";
        QTest::newRow("table not from a number") << changed("\nxref\n0 ", "\nxref\nx ") << "a bad cross-reference table";
        QTest::newRow("entry neither n nor f") << entry(0, "0000000000 65535 x") << "a bad cross-reference entry";
        QTest::newRow("entry cut short") << entry(1, "000000001x 00000 n") << "a bad cross-reference entry";
        // The true offset is kept, padded to ten digits, so that only the generation can be the
        // reason for refusal.
        QTest::newRow("generation 1") << entry(1, QByteArray::number(offsetOf(1)).rightJustified(10, '0') + " 00001 n")
                                      << "an object of a later generation";
        QTest::newRow("offset past the end") << entry(1, "9999999999 00000 n") << "an object beyond the end";
        QTest::newRow("offset one byte off")
            << entry(1, QByteArray::number(offsetOf(1) + 1).rightJustified(10, '0') + " 00000 n")
            << "an unreadable object";
        // Object 1 at the end of the header's comment line, not after it.
        QTest::newRow("object inside the header") << changed("\xC3\xA3\n1 0 obj", "\xC3\xA3 1 0 obj")
                                                  << "an object inside the header";
        QTest::newRow("trailer not a dictionary") << changed("trailer\n<<", "trailer\n[[") << "a bad trailer";
        QTest::newRow("incremental update") << trailer("\n/Prev 9") << "incremental updates";
        QTest::newRow("cross-reference stream") << trailer("\n/XRefStm 9") << "incremental updates";
        QTest::newRow("encrypted") << trailer("\n/Encrypt 1 0 R") << "encryption";
        QTest::newRow("catalog without pages") << changed("/Type /Catalog\n/Pages", "/Type /Catalog\n/Pagex")
                                               << "no page tree";
        QTest::newRow("no such information dictionary") << trailer("\n/Info 99999 0 R")
                                                        << "a bad information dictionary";
        // 9000 is there for its length: "/Rotate 9000" has the 12 bytes of "/Type /Pages".
        QTest::newRow("inherited rotation") << changed("/Type /Pages", "/Rotate 9000")
                                            << "page tree entries its pages inherit";
        QTest::newRow("key not a name") << changed("/Type /Catalog", "(Typ) /Catalog") << "an unreadable object";
        QTest::newRow("array closed as a dictionary") << changed("/Kids \n[", "/Kids \n<") << "an unreadable object";
        QTest::newRow("sign without digits") << changed("/Count 1", "/Count -") << "an unreadable object";
        QTest::newRow("count not the kids") << changed("/Count 1", "/Count 2") << "a bad page tree";
        QTest::newRow("count not a number") << changed("/Count 1", "/Count x") << "a bad page tree";
        // Blanks out the one reference, its number and the four bytes of " 0 R", leaving an empty
        // array of the same length while the count still says 1.
        QTest::newRow("no kids") << changed("/Kids \n[\n" + QByteArray::number(kid) + " 0 R",
                                            "/Kids \n[\n" + QByteArray(QByteArray::number(kid).size() + 4, ' '))
                                 << "a bad page tree";
        QTest::newRow("page not there") << entry(kid, "0000000000 00000 f") << "a page that is not there";
        QTest::newRow("reference to a freed object") << entry(usedByThePageOnly, "0000000000 00000 f")
                                                     << "a reference to an object that is not there";
    }

    void refusesWhatItCannotRead() {
        QFETCH(QByteArray, second);
        QFETCH(QString, error);
        QString given;
        // The first PDF is sound, so the "2 of 2" in the message shows that the part at fault is
        // the one named.
        QVERIFY(mergePdfs({labelledPdf({1}), second}, given).isEmpty());
        QCOMPARE(given, QStringLiteral("PDF 2 of 2: ") + error);
        // `given` still holds the last message here, so this also shows that a new one replaces
        // it.
        QVERIFY(mergePdfs({}, given).isEmpty());
        QCOMPARE(given, QStringLiteral("no PDF to merge"));
    }

    // What is accepted besides Qt's own layout joins into a file poppler
    // reads without a complaint.
    void acceptedFilesJoinIntoOnePdfinfoReads() {
        QByteArray noInfo = labelledPdf({2, 3});
        // A key of the same length that means nothing to a reader, so the file counts as having no
        // information dictionary.
        noInfo.replace(noInfo.indexOf("/Info "), 6, "/Infx ");
        QByteArray commented = labelledPdf({4});
        // Adds a comment, an array of hex strings and a CR LF line end to the trailer, none of
        // which moves an object.
        commented.insert(commented.lastIndexOf("trailer\n<<") + 10, "\n% a comment\n/ID [<00> <01>]\r\n");
        // The file without an information dictionary stands alone, comes first and comes in the
        // middle, so the joined trailer is tried with each.
        const std::vector<std::vector<QByteArray>> joins{
            {noInfo}, {noInfo, commented}, {commented, noInfo, labelledPdf({5})}};
        for (const auto& parts : joins) {
            QString error;
            const QByteArray joined = mergePdfs(parts, error);
            QVERIFY2(!joined.isEmpty(), qPrintable(error));
            QTemporaryDir dir;
            QFile out(dir.filePath(QStringLiteral("joined.pdf")));
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(joined) == joined.size());
            out.close();
            const Poppler info = runPoppler(QStringLiteral("pdfinfo"), {out.fileName()});
            QCOMPARE(info.exitCode, 0);
            QCOMPARE(info.err, QByteArray());
            QVERIFY2(info.out.contains("Pages:"), info.out.constData());
        }
    }
};

// Supplies main() with the application object that Qt needs for fonts. The moc file is included
// below because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(PdfMergeTest)
#include "test_pdfmerge.moc"

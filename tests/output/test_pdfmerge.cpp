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
    pdf.setResolution(72);
    QPainter painter;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const int label = labels[i];
        pdf.setPageSize(QPageSize(QSizeF(100 + 10 * label, 150), QPageSize::Millimeter));
        if (i == 0 ? !painter.begin(&pdf) : !pdf.newPage()) return {};
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 8 + 2 * label));
        painter.drawText(QPointF(20, 40), QStringLiteral("Page %1").arg(label));
        painter.setPen(QPen(QColor::fromHsv(40 * label, 255, 200), 3));
        painter.drawLine(QPointF(10, 60 + 15 * label), QPointF(200, 90 + 5 * label));
    }
    painter.end();
    return bytes;
}

// The bytes of every stream, in the order the file holds them.
std::vector<QByteArray> streams(const QByteArray& pdf) {
    std::vector<QByteArray> found;
    for (qsizetype at = 0; (at = pdf.indexOf(">>\nstream\n", at)) >= 0;) {
        at += 10;
        const qsizetype end = pdf.indexOf("\nendstream", at);
        if (end < 0) break;
        found.push_back(pdf.sliced(at, end - at));
        at = end;
    }
    return found;
}

struct Poppler {
    int exitCode = -1;
    QByteArray out, err;
};

Poppler runPoppler(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    Poppler result;
    if (!process.waitForFinished(60000)) return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// The pages as poppler draws them at `dpi`, after pdfinfo and pdftoppm read
// the file without a complaint; none when they complain.
std::vector<QImage> popplerPages(const QByteArray& pdf, int dpi) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("file.pdf"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size()) return {};
    out.close();
    const Poppler info = runPoppler(QStringLiteral("pdfinfo"), {file});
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
        const std::vector<QByteArray> parts{labelledPdf({1, 2}), labelledPdf({3}), labelledPdf({4, 5, 6})};
        QString error;
        const QByteArray joined = mergePdfs(parts, error);
        QVERIFY2(!joined.isEmpty(), qPrintable(error));
        std::vector<QByteArray> copied;
        for (const QByteArray& part : parts)
            for (QByteArray& stream : streams(part)) copied.push_back(std::move(stream));
        QVERIFY(copied.size() > 6);
        QVERIFY(streams(joined) == copied);
        std::vector<QImage> expected;
        for (const QByteArray& part : parts)
            for (QImage& page : popplerPages(part, 30)) expected.push_back(std::move(page));
        QCOMPARE(expected.size(), std::size_t(6));
        const std::vector<QImage> pages = popplerPages(joined, 30);
        QCOMPARE(pages.size(), expected.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            QVERIFY(!pages[i].isNull());
            QCOMPARE(pages[i].size(), expected[i].size());
            QVERIFY2(pages[i] == expected[i], qPrintable(QStringLiteral("page %1").arg(i + 1)));
        }
        QVERIFY(pages[0] != pages[1]);
    }

    void printedPagesJoinedAreThePagesOfOneWriter() {
        auto cells = std::make_unique<CellArray>();
        for (int column = 0; column < 30; ++column) cells->at(column, column % 13, column % 3) = kHorizontal;
        const PictureInput input{*cells, {5, 6}, {}, pictureArea(*cells, false)};
        QString error;
        const QByteArray whole = printedPdfBytes(input, 20, kA4, error, 1000);
        QVERIFY2(!whole.isEmpty(), qPrintable(error));
        const QByteArray joined = printedPdfBytes(input, 20, kA4, error, 2);
        QVERIFY2(!joined.isEmpty(), qPrintable(error));
        const std::vector<QImage> expected = popplerPages(whole, 40);
        QVERIFY(expected.size() > 4);
        QCOMPARE(expected.size(), tilingFor(input, 20, kA4).pages.size());
        const std::vector<QImage> pages = popplerPages(joined, 40);
        QCOMPARE(pages.size(), expected.size());
        for (std::size_t i = 0; i < pages.size(); ++i)
            QVERIFY2(pages[i] == expected[i], qPrintable(QStringLiteral("page %1").arg(i + 1)));
    }

    void refusesWhatItCannotRead() {
        QString error;
        QVERIFY(mergePdfs({labelledPdf({1}), QByteArray("GIF89a")}, error).isEmpty());
        QCOMPARE(error, QStringLiteral("PDF 2 of 2: not a PDF"));
        QByteArray cut = labelledPdf({1});
        cut.chop(cut.size() - cut.lastIndexOf("startxref"));
        QVERIFY(mergePdfs({cut}, error).isEmpty());
        QCOMPARE(error, QStringLiteral("PDF 1 of 1: no startxref"));
    }
};

QTEST_MAIN(PdfMergeTest)
#include "test_pdfmerge.moc"

#include "output/PngEncoder.h"

#include "parallel/ParallelFor.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace zindle {
namespace {

void put32(QByteArray& out, std::uint32_t value) {
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

void chunk(QByteArray& out, const char* type, const char* data, qsizetype size) {
    put32(out, std::uint32_t(size));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data, size);
    put32(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(out.constData() + start), uInt(size + 4))));
}

// Rows `first` to `last` filtered ("Sub": each byte less the one a pixel
// to its left) and deflated raw, ended by a sync flush so bands join, or
// finished when it is the last band.
struct Band {
    std::vector<unsigned char> raw;
    std::vector<unsigned char> deflated;
    uLong adler = 1;
    z_off_t length = 0;  // of the filtered rows
};

// False when zlib fails, whose partial stream would make a corrupt file.
bool encodeBand(const QImage& image, int first, int last, bool final, Band& band) {
    const int width = image.width();
    const std::size_t stride = 1 + 3 * std::size_t(width);
    band.raw.resize(stride * std::size_t(last - first));
    unsigned char* row = band.raw.data();
    for (int y = first; y < last; ++y, row += stride) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        row[0] = 1;  // Sub
        int r0 = 0, g0 = 0, b0 = 0;
        for (int x = 0; x < width; ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            row[1 + 3 * x] = static_cast<unsigned char>(r - r0);
            row[2 + 3 * x] = static_cast<unsigned char>(g - g0);
            row[3 + 3 * x] = static_cast<unsigned char>(b - b0);
            r0 = r, g0 = g, b0 = b;
        }
    }
    band.adler = adler32(1, band.raw.data(), uInt(band.raw.size()));
    band.length = z_off_t(band.raw.size());
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    // deflateEnd frees the stream however the band ends, even by throwing.
    struct End {
        z_stream& stream;
        ~End() { deflateEnd(&stream); }
    } end{stream};
    band.deflated.resize(deflateBound(&stream, uLong(band.raw.size())) + 16);
    stream.next_in = band.raw.data();
    stream.avail_in = uInt(band.raw.size());
    stream.next_out = band.deflated.data();
    stream.avail_out = uInt(band.deflated.size());
    const int result = deflate(&stream, final ? Z_FINISH : Z_SYNC_FLUSH);
    // A flush that filled the output may not be complete.
    const bool done = final ? result == Z_STREAM_END : result == Z_OK && stream.avail_in == 0 && stream.avail_out > 0;
    if (!done) return false;
    band.deflated.resize(band.deflated.size() - stream.avail_out);
    std::vector<unsigned char>().swap(band.raw);
    return true;
}

// Runs work(i) for every band below `count` side by side; false when a
// band failed or threw, and then no further band is started.
bool forEachBand(int count, const std::function<std::function<bool(int)>()>& makeWorker) {
    std::atomic<bool> failed{false};
    try {
        parallelForEachThread(std::size_t(count), [&] {
            return std::function<void(std::size_t)>([&failed, work = makeWorker()](std::size_t i) mutable {
                if (!failed && !work(int(i))) failed = true;
            });
        });
    } catch (...) {
        return false;
    }
    return !failed;
}

QByteArray assemble(int width, int height, const std::vector<Band>& parts) {
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    char header[13];
    const std::uint32_t w = std::uint32_t(width), h = std::uint32_t(height);
    const char size[8] = {char(w >> 24), char(w >> 16), char(w >> 8), char(w), char(h >> 24), char(h >> 16), char(h >> 8), char(h)};
    std::memcpy(header, size, 8);
    header[8] = 8;  // bits a channel
    header[9] = 2;  // RGB
    header[10] = header[11] = header[12] = 0;
    chunk(out, "IHDR", header, 13);

    QByteArray data("\x78\x01", 2);  // zlib header: deflate, fastest
    // The Adler-32 of the whole, from the bands' own.
    uLong adler = 1;
    bool first = true;
    for (const Band& part : parts) {
        data.append(reinterpret_cast<const char*>(part.deflated.data()), qsizetype(part.deflated.size()));
        adler = first ? part.adler : adler32_combine(adler, part.adler, part.length);
        first = false;
    }
    put32(data, std::uint32_t(adler));
    chunk(out, "IDAT", data.constData(), data.size());
    chunk(out, "IEND", nullptr, 0);
    return out;
}

// The file, or nothing when memory runs out joining the bands.
QByteArray assembled(int width, int height, const std::vector<Band>& parts) {
    try {
        return assemble(width, height, parts);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace

QByteArray encodePng(const QImage& source) {
    const QImage image = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return {};
    const int height = image.height();
    // Bands of at least 64 rows, so a small picture is one band.
    const int bands = int(parallelThreads(std::size_t(height / 64)));
    std::vector<Band> parts(static_cast<std::size_t>(bands));
    const bool encoded = forEachBand(bands, [&] {
        return [&](int i) {
            return encodeBand(image, height * i / bands, height * (i + 1) / bands, i + 1 == bands, parts[std::size_t(i)]);
        };
    });
    return encoded ? assembled(image.width(), height, parts) : QByteArray();
}

QByteArray encodePng(int width, int height, int bandRows, const std::function<PaintBand()>& makePainter) {
    bandRows = std::max(bandRows, 1);
    const int bands = (height + bandRows - 1) / bandRows;
    std::vector<Band> parts(static_cast<std::size_t>(bands));
    const bool encoded = forEachBand(bands, [&] {
        return [&, paint = makePainter(), band = QImage()](int i) mutable {
            const int top = bandRows * i, rows = std::min(bandRows, height - top);
            // A thread's bands share one image, but for a shorter last.
            if (band.height() != rows) band = QImage(width, rows, QImage::Format_RGB32);
            if (band.isNull()) return false;  // out of memory
            paint(band, top);
            return encodeBand(band, 0, rows, i + 1 == bands, parts[std::size_t(i)]);
        };
    });
    return encoded ? assembled(width, height, parts) : QByteArray();
}

}  // namespace zindle

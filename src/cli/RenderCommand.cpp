/*
 * Draws a cypher file as a PNG, SVG or PDF picture, the output's extension choosing which. parse
 * gathers the options in any order and then checks them against that format, returning a request
 * or an exit status. renderCommand starts the offscreen application, reads the file through the
 * callback and splits in two: PDF pages are built in memory and saved here, while PNG and SVG are
 * left to exportImage.
 */
#include "cli/CommandLine.h"
#include "cli/RenderCommand.h"

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <string_view>
#include <variant>
#include <vector>

#include "files/qt/FileBytes.h"
#include "library/folder/KnotNames.h"
#include "output/ImageExport.h"
#include "output/PrintedPages.h"
#include "cli/OffscreenApplication.h"
#include "cli/TerminalText.h"

using namespace zindle;

const char* const kRenderUsage =
    "       zindle-cli render [--scale N] [--cell-mm MM] [--whole-area] [--no-grid] [--no-spar]\n"
    "                         [--page a4|letter] [--landscape] FILE.cyp OUT.png|OUT.svg|OUT.pdf\n"
    "         --scale N for PNG only, 1 to 8; --cell-mm MM for PDF only, 1 to 100 (12.7);\n"
    "         --page a4|letter and --landscape for PDF only.\n"
    "       zindle-cli render --help | --version\n";

void printVersion() { std::printf("zindle-cli %s\n", ZINDLE_VERSION); }

namespace {

// Returns the exit status as an int, which parse hands on as the int side of its variant.
int usage(const QString& problem) { return usageError(problem, kRenderUsage); }

struct RenderRequest {
    QString in, out;
    qsizetype inArgument = 0, outArgument = 0;  // where they stand among the arguments
    ImageFormat format = ImageFormat::Png;
    PictureOptions options;
    PngScale scale;
    double cellMm = kDefaultCellMm;
    PaperSize paper = kA4;
    bool landscape = false;
};

// The request, or the exit status of a usage error already reported.
std::variant<RenderRequest, int> parse(const QStringList& args) {
    RenderRequest request;
    QStringList positional;
    QList<qsizetype> positionalAt;
    // Remember that an option was used, which its value can't show when it equals the default. The
    // checks wait until after the loop, because the output name may come after the options.
    bool scaleGiven = false, cellGiven = false, pageGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Moves i onto the value so that the loop passes over it; at the end of the list it gives
        // nullopt, and the numeric options then leave ok false.
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (arg == QLatin1String("--scale")) {
            const auto text = value();
            bool ok = false;
            const int factor = text ? text->toInt(&ok) : 0;
            if (!ok || factor < 1 || factor > 8) return usage(QStringLiteral("--scale needs a whole number from 1 to 8"));
            request.scale.factor = factor;
            scaleGiven = true;
        } else if (arg == QLatin1String("--cell-mm")) {
            const auto text = value();
            bool ok = false;
            const double mm = text ? text->toDouble(&ok) : 0;
            // Written as a negated range so that a NaN is refused too: comparisons with NaN are
            // false, and "mm < min || mm > max" would let it through.
            if (!ok || !(mm >= kMinCellMm && mm <= kMaxCellMm))
                return usage(QStringLiteral("--cell-mm needs a size from %1 to %2 mm").arg(kMinCellMm).arg(kMaxCellMm));
            request.cellMm = mm;
            cellGiven = true;
        } else if (arg == QLatin1String("--page")) {
            const auto paper = paperNamed(value());
            if (!paper) return usage(QStringLiteral("--page needs a4 or letter"));
            request.paper = *paper;
            pageGiven = true;
        } else if (arg == QLatin1String("--landscape")) {
            request.landscape = true;
            // Shares the flag with --page, so one check below refuses both for anything but PDF.
            pageGiven = true;
        } else if (arg == QLatin1String("--whole-area")) {
            request.options.wholeArea = true;
        } else if (arg == QLatin1String("--no-grid")) {
            request.options.grid = false;
        } else if (arg == QLatin1String("--no-spar")) {
            request.options.spar = false;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::printf("usage:\n%s", kRenderUsage);
            return 0;
        } else if (arg == QLatin1String("--version")) {
            printVersion();
            // Like --help, ends the parse at once, so no files are needed.
            return 0;
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            return usage(QStringLiteral("unknown option '%1'").arg(arg));
        } else {
            positional << arg;
            // Keeps the place beside the text, because renderCommand opens the files by their argv
            // entries.
            positionalAt << i;
        }
    }
    if (positional.size() != 2) return usage(QStringLiteral("render needs a file and an output file"));
    request.in = positional[0];
    request.out = positional[1];
    request.inArgument = positionalAt[0];
    request.outArgument = positionalAt[1];
    const auto format = imageFormatFor(request.out);
    if (!format)
        return usage(QStringLiteral("unknown extension of '%1': use .png, .svg or .pdf").arg(request.out));
    request.format = *format;
    // Refused even when the value is the default: "--scale 1" with an SVG is still an error.
    if (scaleGiven && request.format != ImageFormat::Png) return usage(QStringLiteral("--scale is for PNG only"));
    if ((cellGiven || pageGiven) && request.format != ImageFormat::Pdf)
        return usage(QStringLiteral("--cell-mm, --page and --landscape are for PDF only"));
    // Turned after the loop, so "--landscape --page letter" and "--page letter --landscape" give
    // the same sheet.
    if (request.landscape) request.paper = landscape(request.paper);
    return request;
}

}  // namespace

int renderCommand(int argc, char** argv, const CypherReader& read) {
    QStringList args;
    // args[0] is argv[2], hence the 2 added to the positions below.
    for (int i = 2; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    auto parsed = parse(args);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const RenderRequest& request = std::get<RenderRequest>(parsed);

    // Must stay alive until the picture is drawn, so it is held to the end of the function; it
    // starts after parsing, which lets --help and usage errors return without it.
    const auto app = zindle::offscreenApplication(argv[0]);

    // The files as the command line names them, byte for byte.
    const std::filesystem::path in = argv[2 + request.inArgument];
    const std::filesystem::path out = argv[2 + request.outArgument];
    const auto opened = read(in);
    if (!opened) return kFailed;
    // The area is worked out from the same cells and the same whole-area option that the input
    // carries, so the two agree.
    const PictureInput input{opened->cells, opened->spar, request.options,
                             pictureArea(opened->cells, request.options.wholeArea)};
    QString error;
    if (request.format == ImageFormat::Pdf) {
        // Printed pages carry the knot's name, named as the library names it.
        const Identification id = identify(opened->cells, sharedCensus());
        const std::string name = printedKnotName(&id, opened->lines.name());
        const QByteArray bytes = printedPdfBytes(input, request.cellMm, request.paper, name, error);
        // Empty bytes mean the pages could not be drawn; testing them first keeps an empty file
        // from being saved over the output. Either step leaves its message in error.
        if (bytes.isEmpty() ||
            !saveFileBytes(out, std::string_view(bytes.constData(), std::size_t(bytes.size())), error)) {
            printError(error);
            return kFailed;
        }
        return 0;
    }
    // The scale is passed for SVG as well, but there it is the default, since parse refuses
    // --scale for that format.
    if (!exportImage(out, request.format, input, request.scale, error)) {
        printError(error);
        return kFailed;
    }
    return 0;
}

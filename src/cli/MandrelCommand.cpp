/*
 * Turns the words after "mandrel" into a chart of a knot on a spar: a PDF or SVG file, a line of
 * JSON figures, or both. Control runs from parse, which yields a request or an exit status, to
 * mandrelCommand, which gets the knot from leads and bights or from the cells of a file, plans the
 * chart, writes the file and then prints the figures. File names are carried as positions among
 * the arguments, because the decoded text serves for recognising options and extensions while the
 * paths are taken from argv again.
 */
#include "cli/CommandLine.h"
#include "cli/MandrelCommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "cylinder/CordLength.h"
#include "cylinder/CylinderKnot.h"
#include "files/ByteText.h"
#include "files/qt/FileBytes.h"
#include "output/MandrelPages.h"
#include "templates/Templates.h"
#include "cli/OffscreenApplication.h"
#include "cli/TerminalText.h"

using namespace zindle;

const char* const kMandrelUsage =
    "       zindle-cli mandrel --leads L --bights B [--pattern o1u1|o2u2|o3u3] --spar-mm D [--cord-mm d]\n"
    "                          [--plies N] [--height-mm H] [--allowance PERCENT] [--page a4|letter]\n"
    "                          [--json] OUT.pdf|OUT.svg\n"
    "       zindle-cli mandrel [options] FILE.cyp OUT.pdf|OUT.svg\n"
    "         the spar 0 to 1000 mm, the cord 0 (the default) to the spar's, plies 1 to 9 (1),\n"
    "         height 0 for square crossings (the default), allowance 10 %; with --json OUT may be left out.\n";

namespace {

// Reports the problem and returns the exit status as an int, so that parse can return the call
// directly as the int side of its variant.
int usage(const QString& problem) { return usageError(problem, kMandrelUsage); }

enum class MandrelFormat { Pdf, Svg };

struct MandrelRequest {
    int leads = 0, bights = 0;
    // Decides how many input files parse expects: none when true, one when false.
    bool fromTemplate = false;
    TurksHeadPattern pattern = TurksHeadPattern::Over1Under1;
    // Kept apart from the pattern because the default equals an explicit o1u1, so the value alone
    // can't show that the option was used with a file.
    bool patternGiven = false;
    SparSizes sizes;
    // Tells a missing --spar-mm from one given as 0.
    bool sparGiven = false;
    PaperSize paper = kA4;
    bool json = false;
    // Positions in the argument list that parse sees, which starts at argv[2]; -1 means there is
    // no such argument. An outArgument of -1 makes mandrelCommand skip the file, and the format
    // then has no meaning.
    qsizetype inArgument = -1, outArgument = -1;
    MandrelFormat format = MandrelFormat::Pdf;
};

// Goes by the end of the name in either case, so "Chart.PDF" is a PDF; any other ending gives
// nullopt, which parse reports.
std::optional<MandrelFormat> formatOf(const QString& name) {
    if (name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return MandrelFormat::Pdf;
    if (name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) return MandrelFormat::Svg;
    return std::nullopt;
}

std::variant<MandrelRequest, int> parse(const QStringList& args) {
    MandrelRequest request;
    QStringList positional;
    QList<qsizetype> positionalAt;
    bool leadsGiven = false, bightsGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Takes the next argument and moves i onto it, so the loop does not see it again as an
        // option or a file. It is taken whatever it looks like: in "--height-mm -5" the -5 is the
        // value. At the end of the list it gives nullopt and leaves i alone.
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        // A missing value and a malformed one fail alike: without text toInt is not called and ok
        // stays false. Limits are not checked here; sizesProblem does that once the leads and
        // bights are known.
        auto whole = [&](int& to) {
            const auto text = value();
            bool ok = false;
            to = text ? text->toInt(&ok) : 0;
            return ok;
        };
        auto number = [&](double& to) {
            const auto text = value();
            bool ok = false;
            to = text ? text->toDouble(&ok) : 0;
            return ok;
        };
        if (arg == QLatin1String("--leads")) {
            if (!whole(request.leads)) return usage(QStringLiteral("--leads needs a whole number"));
            leadsGiven = true;
        } else if (arg == QLatin1String("--bights")) {
            if (!whole(request.bights)) return usage(QStringLiteral("--bights needs a whole number"));
            bightsGiven = true;
        } else if (arg == QLatin1String("--pattern")) {
            const auto text = value();
            // A missing value becomes an empty word, which matches none of the patterns and so
            // ends in the same message as a wrong one.
            const QString word = text ? text->toLower() : QString();
            if (word == QLatin1String("o1u1"))
                request.pattern = TurksHeadPattern::Over1Under1;
            else if (word == QLatin1String("o2u2"))
                request.pattern = TurksHeadPattern::Over2Under2;
            else if (word == QLatin1String("o3u3"))
                request.pattern = TurksHeadPattern::Over3Under3;
            else
                return usage(QStringLiteral("--pattern needs o1u1, o2u2 or o3u3"));
            request.patternGiven = true;
        } else if (arg == QLatin1String("--spar-mm")) {
            if (!number(request.sizes.sparMm)) return usage(QStringLiteral("--spar-mm needs a number of millimetres"));
            request.sparGiven = true;
        } else if (arg == QLatin1String("--cord-mm")) {
            if (!number(request.sizes.cordMm)) return usage(QStringLiteral("--cord-mm needs a number of millimetres"));
        } else if (arg == QLatin1String("--height-mm")) {
            if (!number(request.sizes.heightMm))
                return usage(QStringLiteral("--height-mm needs a number of millimetres (0 for square crossings)"));
        } else if (arg == QLatin1String("--plies")) {
            if (!whole(request.sizes.plies)) return usage(QStringLiteral("--plies needs a whole number"));
        } else if (arg == QLatin1String("--allowance")) {
            double percent = 0;
            if (!number(percent)) return usage(QStringLiteral("--allowance needs a percentage"));
            // Stored as a fraction: 10 on the command line becomes 0.1.
            request.sizes.allowance = percent / 100;
        } else if (arg == QLatin1String("--page")) {
            const auto paper = paperNamed(value());
            if (!paper) return usage(QStringLiteral("--page needs a4 or letter"));
            request.paper = *paper;
        } else if (arg == QLatin1String("--json")) {
            request.json = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            // Acts as soon as the loop reaches it, so a bad option before it is reported instead,
            // and files or sizes need not be given. The 0 travels back as the exit status.
            std::printf("usage:\n%s", kMandrelUsage);
            return 0;
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            // A lone "-" does not get here, since the test asks for more than one character; it
            // counts as a file name.
            return usage(QStringLiteral("unknown option '%1'").arg(arg));
        } else {
            positional << arg;
            // Grows in step with positional, so the same index gives a file's text in one and its
            // place among the arguments in the other.
            positionalAt << i;
        }
    }
    if (leadsGiven != bightsGiven) return usage(QStringLiteral("--leads and --bights go together"));
    // Both flags are equal by now, so either one speaks for the pair.
    request.fromTemplate = leadsGiven;
    if (request.patternGiven && !request.fromTemplate)
        return usage(QStringLiteral("--pattern is for --leads and --bights; a file's crossings are its own"));
    if (!request.sparGiven) return usage(QStringLiteral("mandrel needs --spar-mm, the spar's diameter"));
    // The number of input files, which is also the index at which the output file stands in
    // positional.
    const qsizetype files = request.fromTemplate ? 0 : 1;
    // With --json the output may be missing, so the least count drops by one. Leads and bights
    // take exactly 1 name, or 0 to 1 with --json; a file takes exactly 2, or 1 to 2 with --json,
    // where a single name is the input.
    if (positional.size() < files + (request.json ? 0 : 1) || positional.size() > files + 1)
        return usage(request.fromTemplate ? QStringLiteral("mandrel --leads --bights needs an output file")
                                          : QStringLiteral("mandrel needs --leads and --bights, or a file, and an "
                                                           "output file"));
    if (files) request.inArgument = positionalAt[0];
    if (positional.size() > files) {
        const QString& out = positional[files];
        const auto format = formatOf(out);
        if (!format) return usage(QStringLiteral("unknown extension of '%1': use .pdf or .svg").arg(out));
        request.format = *format;
        request.outArgument = positionalAt[files];
    }
    return request;
}

QJsonObject pinJson(CylinderPin pin) {
    return {{QStringLiteral("rim"), pin.rim == Rim::Top ? QStringLiteral("top") : QStringLiteral("bottom")},
            {QStringLiteral("pin"), pin.number}};
}

// Writes one compact object and a newline, so the output is a single line. Cords are counted from
// 0 in the plan and from 1 in the JSON.
void printFigures(const MandrelInput& input, const MandrelPlan& plan) {
    QJsonArray passes;
    for (const CylinderPassTying& pass : plan.tying)
        passes.append(QJsonObject{{QStringLiteral("cord"), pass.cord + 1},
                                  {QStringLiteral("pass"), pass.pass},
                                  {QStringLiteral("from"), pinJson(pass.from)},
                                  {QStringLiteral("to"), pinJson(pass.to)},
                                  {QStringLiteral("runs"), QString::fromStdString(pass.runs)}});
    const QJsonObject figures{
        {QStringLiteral("name"), QString::fromStdString(bytesToUtf8(input.name))},
        {QStringLiteral("leads"), input.knot.leads},
        {QStringLiteral("bights"), input.knot.bights},
        {QStringLiteral("cords"), int(input.knot.cords.size())},
        {QStringLiteral("crossings"), int(input.knot.crossings.size())},
        {QStringLiteral("circumference_mm"), plan.length.circumferenceMm},
        {QStringLiteral("height_mm"), plan.length.heightMm},
        {QStringLiteral("path_mm"), plan.length.pathMm},
        {QStringLiteral("cord_length_mm"), plan.length.lengthMm},
        {QStringLiteral("pages"), plan.pages},
        {QStringLiteral("passes"), passes},
    };
    // The byte array is a temporary that lives until the end of this statement, so its data must
    // be used here and not kept in a pointer.
    std::fputs(QJsonDocument(figures).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace

int mandrelCommand(int argc, char** argv, const CypherReader& read) {
    QStringList args;
    // Skips the program and the command, so args[0] is argv[2]. This decoding may lose bytes that
    // are not valid in the local encoding, which is why paths are not made from it.
    for (int i = 2; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    auto parsed = parse(args);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const MandrelRequest& request = std::get<MandrelRequest>(parsed);

    // Made after parsing, so help and usage errors end without it, and held in a local so that it
    // outlives the planning and drawing below.
    const auto app = offscreenApplication(argv[0]);
    MandrelInput input;
    input.sizes = request.sizes;
    if (request.fromTemplate) {
        // The limits first, so the message gives them as the sizes' check words them.
        if (const std::string problem = sizesProblem(request.leads, request.bights, request.sizes); !problem.empty())
            return usage(QString::fromStdString(problem));
        input.knot = cylinderKnot(request.leads, request.bights, request.pattern);
        // A knot that can't be made from the given numbers is a usage error, as they came from the
        // command line; the same failure for a file's cells returns kFailed.
        if (!input.knot.ok()) return usage(QString::fromStdString(input.knot.error));
        input.name = turksHeadName(request.leads, request.bights, request.pattern);
    } else {
        // The 2 undoes the skip above: in "zindle-cli mandrel --spar-mm 30 a.cyp b.pdf" a.cyp is
        // at position 2 among the arguments and at argv[4].
        const std::filesystem::path in = argv[2 + request.inArgument];
        const auto opened = read(in);
        if (!opened) return kFailed;
        input.knot = cylinderFromCells(opened->cells);
        if (!input.knot.ok()) {
            printError(displayPath(in) + QStringLiteral(": ") + QString::fromStdString(input.knot.error));
            return kFailed;
        }
        // Can't be checked before the file is read, because the leads and bights come from its
        // knot.
        if (const std::string problem = sizesProblem(input.knot.leads, input.knot.bights, request.sizes);
            !problem.empty())
            return usage(QString::fromStdString(problem));
        input.name = opened->lines.name().empty() ? turksHeadName(input.knot.leads, input.knot.bights,
                                                                  TurksHeadPattern::Over1Under1)
                                                  : opened->lines.name();
    }

    // Planned even when no figures are wanted, so a plan that fails stops the command before the
    // output file is touched.
    const MandrelPlan plan = planMandrel(input, request.paper);
    if (!plan.ok()) {
        printError(QString::fromStdString(plan.error));
        return kFailed;
    }
    if (request.outArgument >= 0) {
        QString error;
        // The paper does not reach the SVG; with one, --page affects just the plan and the figures
        // taken from it.
        const QByteArray bytes = request.format == MandrelFormat::Pdf ? mandrelPdfBytes(input, request.paper, error)
                                                                      : mandrelSvgBytes(input, error);
        const std::filesystem::path out = argv[2 + request.outArgument];
        // Empty bytes mean the drawing failed. The test comes first so that nothing is saved then,
        // and error holds the message of whichever step failed.
        if (bytes.isEmpty() ||
            !saveFileBytes(out, std::string_view(bytes.constData(), std::size_t(bytes.size())), error)) {
            printError(error);
            return kFailed;
        }
    }
    // Comes last, so a failed write leaves no figures on standard output.
    if (request.json) printFigures(input, plan);
    return 0;
}

// PDFs joined by PdfMerge: the input is one or more files one after the
// other, each ending after its "%%EOF" line. Whatever they hold the merge
// never crashes; it refuses with a reason, or gives a file of the same
// layout that it reads again and joins into itself unchanged.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "output/PdfMerge.h"

using namespace zindle;

namespace {

constexpr int kMostFiles = 4;

std::vector<QByteArray> files(const QByteArray& data) {
    std::vector<QByteArray> found;
    qsizetype from = 0;
    while (from < data.size() && int(found.size()) < kMostFiles - 1) {
        const qsizetype end = data.indexOf("%%EOF\n", from);
        if (end < 0) break;
        found.push_back(data.sliced(from, end + 6 - from));
        from = end + 6;
    }
    if (from < data.size() || found.empty()) found.push_back(data.sliced(from));
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const QByteArray joined = mergePdfs(files(bytes), error);
    if (joined.isEmpty()) {
        ZINDLE_FUZZ_CHECK(!error.isEmpty(), "a refusal says why");
        return 0;
    }
    ZINDLE_FUZZ_CHECK(error.isEmpty(), "an accepted join reports nothing");
    ZINDLE_FUZZ_CHECK(joined.startsWith("%PDF-"), "the join is a PDF");
    ZINDLE_FUZZ_CHECK(joined.endsWith("\n%%EOF\n"), "the join ends as a PDF ends");
    const QByteArray again = mergePdfs({joined}, error);
    ZINDLE_FUZZ_CHECK(!again.isEmpty(), "the join is read again");
    ZINDLE_FUZZ_CHECK(again == joined, "the join alone joins into itself");
    return 0;
}

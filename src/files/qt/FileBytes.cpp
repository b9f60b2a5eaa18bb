#include "files/qt/FileBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zindle {

namespace {

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// Why a file of this status is not read, or an empty text when it may be.
QString refusal(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) return QStringLiteral("it is a folder.");
    if (!S_ISREG(status.st_mode)) return QStringLiteral("it is not a regular file.");
    if (status.st_size > kLargestCypherFile)
        return QStringLiteral("it is %1 bytes, more than the %2 MiB a cypher file can be.")
            .arg(static_cast<qint64>(status.st_size))
            .arg(kLargestCypherFile >> 20);
    return {};
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

fs::path fileSystemPath(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }

QString displayPath(const fs::path& path) { return QString::fromUtf8(path.native()); }

std::optional<std::string> readFileBytes(const fs::path& path, QString& error) {
    const QString shown = displayPath(path);
    const auto refuse = [&](const QString& why) {
        error = QStringLiteral("Cannot open %1: %2").arg(shown, why);
        return std::nullopt;
    };
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return refuse(systemError(errno));
    if (QString why = refusal(status); !why.isEmpty()) return refuse(why);
    // Something else may stand at the path by the time it is opened: a
    // FIFO opened without O_NONBLOCK would wait for a writer for ever.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return refuse(systemError(errno));
    if (::fstat(file.get(), &status) != 0) return refuse(systemError(errno));
    if (QString why = refusal(status); !why.isEmpty()) return refuse(why);

    // The file may grow while it is read: at most one byte past the limit.
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > static_cast<std::size_t>(kLargestCypherFile)) break;
            bytes.resize(std::min<std::size_t>(bytes.size() + 65536, kLargestCypherFile + 1));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = QStringLiteral("Cannot read %1: %2").arg(shown, systemError(errno));
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > static_cast<std::size_t>(kLargestCypherFile))
        return refuse(QStringLiteral("it is more than the %1 MiB a cypher file can be.").arg(kLargestCypherFile >> 20));
    bytes.resize(filled);
    return bytes;
}

std::optional<std::string> readFileBytes(const QString& path, QString& error) {
    return readFileBytes(fileSystemPath(path), error);
}

bool saveFileBytes(const QString& path, std::string_view bytes, QString& error) {
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || !info.isWritable())) {
        error = QStringLiteral("Cannot write %1: %2")
                    .arg(path, info.isFile() ? QStringLiteral("the file is read-only.")
                                             : QStringLiteral("it is not a file."));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    // commit() ignores a failing flush and would replace the old file with
    // a short one (QTBUG-75077), so flush first and check.
    if (!file.flush()) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

}  // namespace zindle

#include "files/qt/FileBytes.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zindle {

namespace {

// The library reads files on several threads, and strerror may share one
// buffer between them.
QString systemError(int code) {
    return QString::fromLocal8Bit(std::error_code(code, std::generic_category()).message());
}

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
    // Closes now, for the error close() may report.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new file beside `target`, made so that no other file can be taken for it.
int createBeside(const fs::path& target, mode_t mode, fs::path& made) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = target;
        made += "." + QString::number(QRandomGenerator::global()->generate64(), 36).toStdString();
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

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

bool saveFileBytes(const fs::path& path, std::string_view bytes, QString& error) {
    const QString shown = displayPath(path);
    const auto fail = [&](const QString& why) {
        error = QStringLiteral("Cannot write %1: %2").arg(shown, why);
        return false;
    };
    // A link is kept and the file it leads to replaced, or made when the
    // link leads to no file yet.
    fs::path target = path;
    std::error_code ignored;
    if (fs::is_symlink(path, ignored)) {
        fs::path resolved = fs::weakly_canonical(path, ignored);
        if (!ignored && !resolved.empty()) target = std::move(resolved);
    }

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing) {
        if (!S_ISREG(old.st_mode)) return fail(QStringLiteral("it is not a file."));
        // access() lets root write anything; a file nobody may write is
        // read-only for root too.
        if (::access(target.c_str(), W_OK) != 0 || (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return fail(QStringLiteral("the file is read-only."));
    }

    fs::path temporary;
    // No one else reads the new text before it has the old file's permissions.
    FileDescriptor file(createBeside(target, replacing ? S_IRUSR | S_IWUSR : 0666, temporary));
    if (file.get() < 0) return fail(systemError(errno));
    const auto abandon = [&](int code) {
        ::unlink(temporary.c_str());
        return fail(systemError(code));
    };
    if (!writeAll(file.get(), bytes)) return abandon(errno);
    if (replacing) {
        // Owner first: a change of owner clears the set-user-ID bits.
        mode_t mode = old.st_mode & 07777;
        if (::fchown(file.get(), old.st_uid, old.st_gid) != 0 && ::fchown(file.get(), uid_t(-1), old.st_gid) != 0)
            // The old group's rights are not for whichever group the file has now.
            mode &= ~mode_t(S_IRWXG | S_ISGID);
        if (::fchmod(file.get(), mode) != 0) return abandon(errno);
    }
    if (::fsync(file.get()) != 0) return abandon(errno);
    if (!file.close()) return abandon(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return abandon(errno);
    return true;
}

bool saveFileBytes(const QString& path, std::string_view bytes, QString& error) {
    return saveFileBytes(fileSystemPath(path), bytes, error);
}

}  // namespace zindle

#include "files/qt/FileBytes.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>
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

// A new file in the folder of `target`. The name is short and of one
// length, so that it fits the file system whatever the target's length.
// O_EXCL rather than mkstemp: mkstemp makes every file 0600, and a new file
// must get what the umask allows.
int createBeside(const fs::path& target, mode_t mode, fs::path& made) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".zindle-";
        for (int i = 0; i < 6; ++i) name += kLetters[QRandomGenerator::global()->bounded(36)];
        made = target.parent_path() / name;
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

// The file a save writes: `path` itself, or the end of its chain of links,
// each relative link read from its own folder. Nothing, with `why` set, for
// a loop, a chain too long, or a link into a folder that does not exist.
std::optional<fs::path> linkTarget(const fs::path& path, QString& why) {
    fs::path at = path;
    std::vector<std::pair<dev_t, ino_t>> seen;
    for (;;) {
        struct stat status {};
        if (::lstat(at.c_str(), &status) != 0) {
            if (seen.empty() || errno != ENOENT) return at;  // the write says why
            struct stat folder {};
            const fs::path parent = at.has_parent_path() ? at.parent_path() : fs::path(".");
            if (::stat(parent.c_str(), &folder) == 0) return at;  // made where the link leads
            why = QStringLiteral("the link leads into %1, a folder that does not exist.").arg(displayPath(parent));
            return std::nullopt;
        }
        if (!S_ISLNK(status.st_mode)) return at;
        const std::pair link(status.st_dev, status.st_ino);
        if (std::find(seen.begin(), seen.end(), link) != seen.end()) {
            why = QStringLiteral("it is a loop of links.");
            return std::nullopt;
        }
        if (seen.size() == kMostLinks) {
            why = QStringLiteral("it leads through more than %1 links.").arg(kMostLinks);
            return std::nullopt;
        }
        seen.push_back(link);
        std::string leadsTo(std::size_t(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
        for (;;) {
            const ssize_t got = ::readlink(at.c_str(), leadsTo.data(), leadsTo.size());
            if (got < 0) return at;  // gone meanwhile: the write says why
            if (std::size_t(got) < leadsTo.size()) {
                leadsTo.resize(std::size_t(got));
                break;
            }
            leadsTo.resize(leadsTo.size() * 2);
        }
        const fs::path next(leadsTo);
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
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
    QString why;
    const std::optional<fs::path> found = linkTarget(path, why);
    if (!found) return fail(why);
    const fs::path& target = *found;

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

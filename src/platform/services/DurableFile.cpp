#include "platform/services/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace hh {

namespace {

std::string describeErrno(const std::string& step, const std::filesystem::path& file, int err) {
    return step + " " + file.filename().string() + ": " + std::strerror(err);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A test's stand-in for a system call that failed with EIO.
int injectedFailure() {
    errno = EIO;
    return -1;
}

}  // namespace

bool writeFileDurably(const std::filesystem::path& target, std::string_view bytes, std::string* error,
                      WriteFault fault) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    std::filesystem::path temp = target;
    temp += std::string(kTempSuffix);

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail(describeErrno("cannot create", temp, errno));

    auto abandon = [&](const std::string& message) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(message);
    };
    if (!writeAll(fd, bytes)) return abandon(describeErrno("cannot write", temp, errno));
    int syncResult = fault == WriteFault::Flush ? injectedFailure() : ::fsync(fd);
    if (syncResult != 0) return abandon(describeErrno("cannot flush", temp, errno));
    // No retry on EINTR: Linux has closed the descriptor by then, and a second
    // close could hit one that another part of the program just opened.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return fail(describeErrno("cannot close", temp, err));
    }

    int renameResult =
        fault == WriteFault::Rename ? injectedFailure() : ::rename(temp.c_str(), target.c_str());
    if (renameResult != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return fail(describeErrno("cannot replace", target, err));
    }

    // The rename is in place but only durable once the folder is synced.
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return fail(describeErrno("cannot open the folder of", target, errno));
    int dirSync = ::fsync(dirFd);
    int err = errno;
    ::close(dirFd);
    if (dirSync != 0) return fail(describeErrno("cannot flush the folder of", target, err));
    return true;
}

int removeStrayTempFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= kTempSuffix.size() || !name.ends_with(kTempSuffix)) continue;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::error_code rmEc;
        if (std::filesystem::remove(it->path(), rmEc)) ++removed;
    }
    return removed;
}

bool readWholeFile(const std::filesystem::path& file, std::string& out, bool& missing, std::string* error) {
    missing = false;
    out.clear();
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            missing = true;
            return false;
        }
        if (error) *error = describeErrno("cannot open", file, errno);
        return false;
    }
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            if (error) *error = describeErrno("cannot read", file, err);
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace hh

#include "platform/services/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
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

    // Only a file this call creates: O_EXCL fails on anything already there,
    // a symbolic link included, which it never follows. What is there is a
    // crash's leftover or a planted link: removed (a link itself, not its
    // target), and the create tried once more.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), kFlags, 0600);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = ::open(temp.c_str(), kFlags, 0600);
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
        const auto type = it->symlink_status(typeEc).type();
        if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::symlink)
            continue;
        std::error_code rmEc;
        if (std::filesystem::remove(it->path(), rmEc)) ++removed;
    }
    return removed;
}

bool readWholeFile(const std::filesystem::path& file, std::string& out, bool& missing, std::string* error,
                   std::size_t maxBytes, bool* tooLarge) {
    missing = false;
    if (tooLarge) *tooLarge = false;
    out.clear();
    // Non-blocking: opening a pipe planted under the name would otherwise
    // wait for a writer for ever. Reads of a regular file never block.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            missing = true;
            return false;
        }
        if (error) *error = describeErrno("cannot open", file, errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error) *error = file.filename().string() + " is not a regular file";
        return false;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        if (tooLarge) *tooLarge = true;
        if (error)
            *error = file.filename().string() + " is larger than " + std::to_string(maxBytes) + " bytes";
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
        if (out.size() > maxBytes) {  // it grew while being read
            ::close(fd);
            out.clear();
            if (tooLarge) *tooLarge = true;
            if (error)
                *error = file.filename().string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
    }
    ::close(fd);
    return true;
}

}  // namespace hh

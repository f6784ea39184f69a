/*
 * Makes a uniquely named folder per call, in shared memory where /dev/shm exists, and records it
 * in one static list whose destructor deletes them all at normal exit. An abort() skips that
 * destructor, so the folders of a failed run stay.
 */
#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "Target.h"

namespace hh::fuzz {

namespace {
// Removes the folders at exit (a fuzzer ends with exit()).
struct Scratch {
    std::vector<std::filesystem::path> folders;
    ~Scratch() {
        std::error_code ec;
        for (auto& f : folders) std::filesystem::remove_all(f, ec);
    }
};
Scratch& scratch() {
    static Scratch s;
    return s;
}
}  // namespace

std::string scratchFolder(const char* name) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    // mkdtemp fills in the Xs in place, so pattern becomes the real path.
    std::string pattern = (base / (std::string("hh-fuzz-") + name + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    scratch().folders.push_back(pattern);
    return pattern;
}

}  // namespace hh::fuzz

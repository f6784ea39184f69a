/*
 * Chooses the data folder by one of two routes and checks that it is a writable folder before
 * returning it. An override is made absolute and created when missing, and the system is then not
 * asked at all. Without one, the two names are checked first, because privateFolder expects plain
 * names, and the folder it returns is tested but not created here.
 */
#include "platform/services/DataFolder.h"

#include <unistd.h>

#include <system_error>

#include "platform/services/OperatingSystem.h"
#include "platform/services/SaveStore.h"

namespace hh {

namespace {
// A folder whose files the store can create and replace.
bool writable(const std::filesystem::path& folder) {
    // Adding or renaming a file needs write permission on the folder, and reaching anything inside
    // it needs search permission (X_OK).
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}
}  // namespace

std::optional<std::filesystem::path> resolveDataFolder(OperatingSystem& system, std::string_view org,
                                                       std::string_view app,
                                                       const std::optional<std::filesystem::path>& override,
                                                       std::string* error) {
    auto fail = [&](std::string message) -> std::optional<std::filesystem::path> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    if (override) {
        if (override->empty()) return fail("--data-dir: the folder name is empty");
        std::error_code ec;
        // Made absolute against the current directory, so a later change of directory does not
        // move the folder. From /home/u, "x/../saves" becomes /home/u/saves.
        std::filesystem::path folder = std::filesystem::absolute(*override, ec).lexically_normal();
        if (ec) return fail("--data-dir " + override->string() + ": " + ec.message());
        if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec))
            return fail("--data-dir " + folder.string() + ": not a folder");
        std::filesystem::create_directories(folder, ec);
        // An existing folder makes create_directories return false without an error, so ec is
        // tested and not the result.
        if (ec) return fail("--data-dir " + folder.string() + ": cannot be created: " + ec.message());
        if (!std::filesystem::is_directory(folder, ec))
            return fail("--data-dir " + folder.string() + ": not a folder");
        if (!writable(folder)) return fail("--data-dir " + folder.string() + ": cannot be written in");
        return folder;
    }

    std::string why;
    if (!SaveStore::isPlainFileName(org, &why))
        return fail("organisation name \"" + std::string(org) + "\" " + why);
    if (!SaveStore::isPlainFileName(app, &why))
        return fail("application name \"" + std::string(app) + "\" " + why);
    std::optional<std::filesystem::path> pref = system.privateFolder(std::string(org), std::string(app), why);
    if (!pref) return fail(why);
    // A system's folder may end with a separator (SDL's does); a clean path compares and joins
    // predictably.
    std::filesystem::path folder = pref->lexically_normal();
    // "/data/app/" has an empty last component, and its parent_path is "/data/app": only the
    // separator goes.
    if (!folder.has_filename()) folder = folder.parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return fail(folder.string() + ": not a folder");
    if (!writable(folder)) return fail(folder.string() + ": cannot be written in");
    return folder;
}

}  // namespace hh

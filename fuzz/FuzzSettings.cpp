// The settings: any text given as the application's settings file is read or
// refused with one short line; any bytes found as the persistent settings
// document (the chapter-2 unlock) are read or set aside, never thrown.
#include <filesystem>
#include <fstream>

#include "Target.h"
#include "platform/services/AppSettings.h"
#include "platform/services/PersistentSettings.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path folder = hh::fuzz::scratchFolder("settings");
    const std::string_view bytes = hh::fuzz::text(data, size);
    std::string error;
    if (!hh::parseAppSettings(bytes, "app.json", &error)) {
        hh::fuzz::checkRefusal("app settings", error);
        if (error.rfind("app.json:", 0) != 0) std::abort();
    }

    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
    std::ofstream(folder / "settings.json", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    hh::PersistentSettings settings(folder);
    const std::string lock = settings.get("isLock");
    if (!settings.lastError().empty()) hh::fuzz::checkRefusal("persistent settings", settings.lastError());
    (void)lock;
    return 0;
}

// The saved progress: any bytes found as save.txt go through the store and
// the game's load as on a phone. The load never throws, the sensitivity
// stays in its range, and what is written back is a document the store
// reads.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Target.h"
#include "game/Game.h"
#include "game/state/GameRun.h"
#include "game/state/SaveLoadG.h"
#include "platform/core/Engine.h"
#include "platform/services/JsonText.h"
#include "platform/services/SaveStore.h"

namespace fs = std::filesystem;

namespace {

struct Phone {
    hh::Engine engine;
    fs::path folder;
    Phone() : folder(hh::fuzz::scratchFolder("save")) {
        engine.setLogSink([](hh::LogLevel, const std::string&) {});
        hh::game::install(engine, {folder.string(), "English", true});
    }
};

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Phone phone;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(phone.folder, ec)) fs::remove_all(entry.path(), ec);
    const std::string bytes(hh::fuzz::text(data, size));
    std::ofstream(phone.folder / hh::game::kSaveRoot, std::ios::binary) << bytes;

    hh::game::GameRun& run = hh::game::gameRun(phone.engine);
    run.saves = std::make_unique<hh::SaveStore>(phone.folder);
    run.globals = hh::game::VariblesGlobal{};
    hh::game::loadProgress(phone.engine);

    const float s = run.globals.Sensitivity;
    if (!(s >= 0.05f && s <= 3.0f)) std::abort();
    const fs::path saved = phone.folder / hh::game::kSaveRoot;
    if (fs::exists(saved, ec)) {
        const std::string now = read(saved);
        if (now != bytes) {
            // Written back: a document the store reads.
            std::vector<hh::FlatEntry> entries;
            hh::TextFault fault;
            if (!hh::parseFlatJsonObject(now, entries, fault)) std::abort();
        }
    }
    return 0;
}

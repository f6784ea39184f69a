// Scenes and templates: any text given as a scene file and as a template file
// is either loaded (and then built into a scene, as a scene load does) or
// refused with one short line; it never crashes, hangs or overflows.
#include <memory>

#include "Target.h"
#include "game/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/data/SceneLoader.h"

namespace {

// The engine with only what loading needs: its components and the game's
// scripts, the real templates under assets/, the game's run object for the
// scripts a build wakes.
struct Loader {
    hh::Engine engine;
    hh::TemplateCache* templates = nullptr;
    Loader() {
        auto source = std::make_unique<hh::JsonSceneSource>(engine);
        templates = &source->templates();
        engine.setSceneSource(std::move(source));
        engine.setAssetRoots({std::filesystem::path(HH_SOURCE_DIR) / "assets"});
        engine.setLogSink([](hh::LogLevel, const std::string&) {});
        hh::game::install(engine, {hh::fuzz::scratchFolder("scene"), "English", true});
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Loader loader;
    const std::string text(hh::fuzz::text(data, size));
    std::string error;
    if (auto scene = hh::SceneLoader::parseSceneText(*loader.templates, text, "fuzz.json", error)) {
        hh::Scene built(loader.engine, "fuzz");
        hh::SceneLoader::build(built, *scene);
    } else {
        hh::fuzz::checkRefusal("scene", error);
    }
    error.clear();
    if (auto object =
            hh::SceneLoader::parseTemplateText(*loader.templates, text, "Fuzz/Template.json", error)) {
        hh::Scene built(loader.engine, "fuzz");
        hh::SceneLoader::buildTree(built, *object, nullptr);
    } else {
        hh::fuzz::checkRefusal("template", error);
    }
    return 0;
}

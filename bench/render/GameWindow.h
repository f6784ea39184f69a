// A chapter of the game in a window of the software renderer: the engine
// with every system the game runs with (sound recorded, not played), the
// game installed on a scratch data folder, a scene loaded and its creation
// handlers run. The render benchmarks of the chapters and the shot tool
// start from here.
#pragma once

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/WorldSystems.h"
#include "game/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/ui/UiSystem.h"

namespace hh::bench {

struct GameWindow {
    std::unique_ptr<render::Window> window;
    Engine engine;
    UiSystem* ui = nullptr;

    // Vsync off: a frame costs what it costs. `language` as the device reports it.
    explicit GameWindow(const std::string& language = "English", bool hidden = false) {
        render::WindowOptions options;
        options.vsync = false;
        options.hidden = hidden;
        window = render::gl::createGlWindow(options);
        engine.setSceneSource(std::make_unique<JsonSceneSource>(engine));
        engine.setAssetRoots({std::filesystem::path(HH_SOURCE_DIR) / "assets"});
        ui = &addWorldSystems(engine).ui;
        ui->setScreenSize(window->width(), window->height());
        engine.addSystem(
            std::make_unique<AudioSystem>(engine, std::make_unique<audio::RecordingAudioDevice>()));
        const auto data = std::filesystem::temp_directory_path() / "hollowhouse-render-bench";
        game::install(engine, {data.string(), language, true});
    }

    // Loads `scene` and runs its creation handlers; exits with the error when it does not load.
    void load(const std::string& scene, uint64_t seed = 1) {
        engine.random().setSeed(seed);
        if (std::string error = engine.loadSceneNow(scene); !error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        engine.runCreationHandlers();
    }

    void run(int frames) {
        for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.frame(1.0f / 60);
    }

    // The draw list of the scene as it stands.
    render::RenderFrame frame() {
        render::RenderFrame f;
        buildRenderFrame(*engine.scene(), ui, {float(window->width()), float(window->height())}, f);
        return f;
    }

    void draw(const render::RenderFrame& f) {
        window->renderer().render(f);
        window->present();
        glFinish();
    }
};

}  // namespace hh::bench

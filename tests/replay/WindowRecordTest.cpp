// A session played in the window build, through the SDL events a keyboard and
// a mouse make, replays headless to the same state at every second: the
// window's measured frame times, its keys, its right-button look and its
// clicks are all the recording needs, and the sound card's progress plays no
// part in what the game does.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

#include "app/AssetPaths.h"
#include "app/Presenter.h"
#include "app/WindowLoop.h"
#include "app/WorldSystems.h"
#include "app/replay/Recorder.h"
#include "game/Game.h"
#include "game/state/GameRun.h"
#include "platform/assets/FolderAssets.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/sdl/SdlAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace hh {
namespace {

// Plays 21 seconds of game time in a hidden window, records them, then has the built executable
// replay the file headless and report how many fingerprints matched. The push helpers only queue
// SDL events. Input is therefore timed by stepping the loop to a moment, pushing, and stepping
// again. The recorder joins the engine before the scene loads and is finished while the engine
// still lives.
void pushKey(Uint32 type, SDL_Scancode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    SDL_PushEvent(&e);
}

// The position is in window pixels and comes back unchanged in the recording: 200, 112 in the
// 400x225 window is looked for below as "down -1 0 200 112".
void pushMouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The state mask alone says that the right button is held; no button-down event is pushed. The
// position stays fixed, and the movement is carried by xrel and yrel.
void pushRightDrag(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_RMASK;
    e.motion.x = 200;
    e.motion.y = 100;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

// A file that can't be opened reads as an empty string, so the line checks fail instead of the
// read.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(WindowRecording, KeysAndMouseInTheWindowReplayHeadlessAlike) {
    const fs::path work = fs::temp_directory_path() / ("hh-window-recording-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "data");
    const fs::path file = work / "window.rec";
    {
        // The engine as the window build makes it (app/main.cpp).
        Engine engine;
        engine.setSceneSource(std::make_unique<JsonSceneSource>(engine));
        engine.setAssets(std::make_unique<assets::FolderAssets>(std::vector<assets::FolderAssets::Mount>{
            {"", fs::path(HH_SOURCE_DIR) / "assets"}, {"fonts/", kSystemFontFolder}}));
        engine.setLogSink([](LogLevel, const std::string&) {});
        engine.random().setSeed(11);
        UiSystem& ui = addWorldSystems(engine).ui;
        engine.addSystem(std::make_unique<AudioSystem>(engine, audio::createSdlAudioDevice()));
        game::install(engine, {(work / "data").string(), "English", false, nullptr, true});
        game::globals(engine).GameMode = 1;

        // The header repeats the seed, mode and language given to the engine above. Change them
        // together, or the recording describes a different start from the one played.
        replay::Recording header;
        header.seed = 11;
        header.mode = 1;
        header.language = "English";
        header.localAds = true;
        // Each document is listed without content, matching the data folder, which was created
        // empty for this run.
        for (std::string_view d : replay::kDocuments)
            header.documents.emplace_back(std::string(d), std::nullopt);
        std::string error;
        auto recorder = replay::Recorder::open(engine, file.string(), header, error);
        ASSERT_TRUE(recorder) << error;
        replay::Recorder& rec = engine.addSystem(std::move(recorder));

        render::WindowOptions wo;
        wo.hidden = true;
        wo.vsync = false;
        wo.width = 400;
        wo.height = 225;
        auto font = engine.assets().read(kFontAsset, error);
        ASSERT_TRUE(font) << error;
        wo.fontBytes = std::make_shared<const std::string>(std::move(*font));
        auto window = render::gl::createGlWindow(wo);
        ui.setScreenSize(window->width(), window->height());
        auto& presenter = engine.addSystem(std::make_unique<Presenter>(engine, *window, ui));
        replay::noteCommand(engine, "scene game");
        ASSERT_EQ(engine.loadSceneNow("game"), "");
        engine.runCreationHandlers();

        // The clock's frame times, rounded as a recording window rounds them;
        // a hidden window never has the focus.
        WindowLoop::Settings s;
        s.pauseOutOfFocus = false;
        // Rounds to a tenth of a millisecond: a measured 0.01668 s becomes 0.0167 s.
        s.stepQuantum = 1e-4f;
        WindowLoop loop(engine, *window, presenter, s);
        // Stops on the first frame at or past t. A failed assertion leaves only the lambda, so the
        // test is marked failed but its body goes on.
        auto until = [&](double t) {
            while (engine.time().time < t) ASSERT_TRUE(loop.step());
        };
        // The chapter's opening keeps the player standing.
        until(15.5);
        pushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
        until(17.0);
        // One drag a step, ten in all, adds up to 120, -20 while W is still held down.
        for (int i = 0; i < 10; ++i) {
            pushRightDrag(12, -2);
            ASSERT_TRUE(loop.step());
        }
        until(18.0);
        pushKey(SDL_KEYUP, SDL_SCANCODE_W);
        pushMouseButton(SDL_MOUSEBUTTONDOWN, 200, 112);
        ASSERT_TRUE(loop.step());
        // Pushed after a step of its own, so that press and release don't land in the same frame.
        pushMouseButton(SDL_MOUSEBUTTONUP, 200, 112);
        until(19.0);
        pushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
        ASSERT_TRUE(loop.step());
        pushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
        until(21.0);
        ASSERT_TRUE(rec.finish(error)) << error;
    }

    const std::string text = readAll(file);
    // The newlines on both sides demand a whole line, so "key W" can't be satisfied by a longer
    // one. The message skips the leading newline with line + 1.
    for (const char* line : {"\nkey W\n", "\nkeyup W\n", "\ndrag 12 -2\n", "\ndown -1 0 200 112\n",
                             "\nup -1 0 200 112\n", "\nkey Escape\n", "\nads local\n"})
        EXPECT_NE(text.find(line), std::string::npos) << "no \"" << line + 1 << "\" line in " << file;

    // A fresh process, headless.
    const std::string command = std::string(HH_EXE) + " --headless --replay " + file.string() + " 2>&1";
    std::FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    const int status = pclose(p);
    std::smatch m;
    // Must be an ASSERT, since the captures are used below.
    ASSERT_TRUE(std::regex_search(out, m, std::regex("([0-9]+) of ([0-9]+) fingerprints matched"))) << out;
    EXPECT_EQ(m[1], m[2]) << out;
    // Guards against an empty success such as 0 of 0; 21 seconds at one fingerprint a second leave
    // a small margin over 20.
    EXPECT_GE(std::stoi(m[2]), 20) << out;
    EXPECT_EQ(status, 0) << out;
    // A failed ASSERT returns before this and leaves the recording on disk.
    fs::remove_all(work);
}

}  // namespace
}  // namespace hh

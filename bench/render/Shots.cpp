// render_shots OUT.png [options]: a scene of the game in the software
// renderer after some frames, from the camera that has the view or from a
// point given, written to OUT.png: to look at a level while it is built.
//
//   --scene NAME        the scene (default "game2")
//   --frames N          frames of 1/60 s before the shot (default 60)
//   --seed N            the random seed (default 1)
//   --language NAME     the device's language (default English)
//   --set FIELD=VALUE   a game-state field set before the scene loads (JSON
//                       value: --set GameMode=1, --set game2_Final=0); repeatable
//   --player X,Y,Z[,YAW] where the player's feet are put once the scene is up
//   --after N           frames more after the player is put (default 0)
//   --camera X,Y,Z,PITCH,YAW  draw from here instead of the view's camera
//   --plain 1           no fog, a bright ambient, no HUD: the layout seen from afar
//   --nohud 1           the world without the canvas over it
//   --face NAME,DIST    draw from DIST metres in front of the object NAME, at
//                       the height of a face, looking at it (a close-up)
//   --quality low       as the low graphics setting draws (no shadows, no screen effects)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameWindow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/render/gl/VirtualDisplay.h"

namespace {

std::vector<float> numbers(const std::string& s) {
    std::vector<float> v;
    size_t at = 0;
    while (at <= s.size()) {
        size_t comma = s.find(',', at);
        v.push_back(std::stof(s.substr(at, comma - at)));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return v;
}

int usage() {
    std::fprintf(
        stderr,
        "usage: render_shots OUT.png [--scene NAME] [--frames N] [--seed N] [--language NAME]\n"
        "       [--set FIELD=VALUE]... [--player X,Y,Z[,YAW]] [--after N] [--camera X,Y,Z,PITCH,YAW]\n"
        "       [--plain 1] [--nohud 1] [--face NAME,DIST] [--quality low|full]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace hh;
    if (argc < 2) return usage();
    const std::string out = argv[1];
    std::string scene = "game2", language = "English";
    int frames = 60, after = 0;
    bool plain = false, nohud = false, low = false;
    std::string face;
    uint64_t seed = 1;
    std::vector<std::pair<std::string, std::string>> sets;
    std::vector<float> player, camera;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        std::string v = argv[++i];
        if (a == "--scene")
            scene = v;
        else if (a == "--frames")
            frames = std::stoi(v);
        else if (a == "--seed")
            seed = std::stoull(v);
        else if (a == "--language")
            language = v;
        else if (a == "--after")
            after = std::stoi(v);
        else if (a == "--player")
            player = numbers(v);
        else if (a == "--camera")
            camera = numbers(v);
        else if (a == "--plain")
            plain = v == "1";
        else if (a == "--nohud")
            nohud = v == "1";
        else if (a == "--quality")
            low = v == "low";
        else if (a == "--face")
            face = v;
        else if (a == "--set" && v.find('=') != std::string::npos)
            sets.push_back({v.substr(0, v.find('=')), v.substr(v.find('=') + 1)});
        else
            return usage();
    }
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    render::gl::VirtualDisplay display;
    bench::GameWindow w(language, true);
    for (auto& [name, value] : sets) {
        void* self = nullptr;
        const FieldInfo* f = w.engine.globalField(name, self);
        std::string error = f ? f->set(self, Json::parse(value), nullptr) : "no such game-state field";
        if (!error.empty()) {
            std::fprintf(stderr, "render_shots: --set %s=%s: %s\n", name.c_str(), value.c_str(),
                         error.c_str());
            return 2;
        }
    }
    w.load(scene, seed);
    w.run(frames);
    if (player.size() >= 3) {
        if (GameObject* p = w.engine.scene()->findWithTag("Player")) {
            p->transform().setPosition({player[0], player[1] + 0.9015f, player[2]});
            if (player.size() >= 4) p->transform().setEulerAngles({0, player[3], 0});
        }
        w.run(after);
    }
    render::RenderFrame f = w.frame();
    if (camera.size() >= 5 && !f.cameras.empty()) {
        f.cameras[0].position = {camera[0], camera[1], camera[2]};
        f.cameras[0].rotation = Quat::euler({camera[3], camera[4], 0});
    }
    if (!face.empty() && !f.cameras.empty()) {
        const std::string name = face.substr(0, face.find(','));
        const float dist =
            face.find(',') == std::string::npos ? 1.2f : std::stof(face.substr(face.find(',') + 1));
        GameObject* o = w.engine.scene()->find(name);
        if (!o) {
            std::fprintf(stderr, "render_shots: --face: no object %s\n", name.c_str());
            return 2;
        }
        Vec3 fwd = o->transform().forward();
        fwd = Vec3{fwd.x, 0, fwd.z}.normalized();
        const Vec3 target = o->transform().position() + Vec3{0, 1.45f, 0};
        const Vec3 eye = target + fwd * dist + Vec3{0, 0.1f, 0};
        const Vec3 d = target - eye;
        const float yaw = std::atan2(d.x, d.z) * 57.29578f;
        const float pitch = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.29578f;
        f.cameras[0].position = eye;
        f.cameras[0].rotation = Quat::euler({pitch, yaw, 0});
    }
    if (plain) {
        f.fog.enabled = false;
        f.ambient = {0.6f, 0.6f, 0.6f, 1};
    }
    if (plain || nohud) f.ui.clear();
    w.window->renderer().setQuality(low ? render::Quality::Low : render::Quality::Full);
    w.draw(f);
    std::string error;
    if (!w.window->renderer().saveScreenshot(out, &error)) {
        std::fprintf(stderr, "render_shots: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", out.c_str());
    w.window.reset();
    return 0;
}

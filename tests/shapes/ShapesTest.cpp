// Every screen of the game at the four shapes of screen a player may have
// (16:9, 20:9 phones, 4:3 tablets, 21:9) in all seven languages, with and
// without a camera cut-out: each label's text, rasterised at the screen's
// real pixel size, fits its rect; every control lies on screen and out of the
// cut-out; no two controls a finger can reach overlap; and every message of
// the table fits the hint box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "app/AssetPaths.h"
#include "game/Game.h"
#include "game/flow/Panels.h"
#include "game/state/GameRun.h"
#include "game/state/MessageTable.h"
#include "game/world/Hints.h"
#include "platform/assets/FolderAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace hh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Shape {
    const char* name;
    int width, height;
};
const Shape kShapes[] = {
    {"16:9", 1280, 720}, {"20:9", 2400, 1080}, {"4:3", 2048, 1536}, {"21:9", 2520, 1080}};
// A cut-out on the left, as a phone held with it there has, and rounded
// corners below.
const input::SafeArea kCutOut{110, 0, 40, 30};

const char* const kLanguages[] = {"Chinese", "English", "Russian", "German",
                                  "Turkish", "Spanish", "Japanese"};

class Screens : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        render::WindowOptions wo;
        wo.hidden = true;
        wo.vsync = false;
        wo.width = 640;
        wo.height = 360;
        window_ = render::gl::createGlWindow(wo).release();
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }

    void SetUp() override {
        data_ = fs::temp_directory_path() / ("hh-shapes-" + std::to_string(::getpid()));
        fs::remove_all(data_);
        fs::create_directories(data_);
    }
    void TearDown() override { fs::remove_all(data_); }

    // A fresh run of the game in `language`, in `scene`.
    void start(const char* language, const char* scene) {
        engine_ = std::make_unique<Engine>();
        engine_->setSceneSource(std::make_unique<JsonSceneSource>(*engine_));
        engine_->setAssets(std::make_unique<assets::FolderAssets>(
            std::vector<assets::FolderAssets::Mount>{{"", fs::path(HH_SOURCE_DIR) / "assets"}}));
        engine_->setLogSink([](LogLevel, const std::string&) {});
        ui_ = &engine_->addSystem(std::make_unique<UiSystem>(*engine_));
        game::install(*engine_, {data_.string(), "", true});
        game::globals(*engine_).SelectLanguage = language;
        ASSERT_EQ(engine_->loadSceneNow(scene), "");
        engine_->runCreationHandlers();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(kFrame);
    }
    GameObject* under(const char* path) { return engine_->scene()->find(path); }
    // Runs frames until a chapter's opening has given the screen back (its
    // camera gone): until then the HUD is out of sight and a hint closes at
    // once, the waiting body counting as hidden.
    void untilPlay() {
        for (int i = 0; i < 60 * 60; ++i) {
            GameObject* cam = engine_->scene()->findAny("CameraPromo");
            if (!cam || !cam->activeInHierarchy()) return;
            engine_->frame(kFrame);
        }
        ADD_FAILURE() << "the opening never ended";
    }

    // What is wrong with the screen at every shape, one line each.
    std::string check(const std::string& what) {
        std::string faults;
        for (const Shape& shape : kShapes)
            for (bool cutOut : {false, true}) {
                ui_->setScreenSize(shape.width, shape.height);
                ui_->setSafeArea(cutOut ? kCutOut : input::SafeArea{});
                std::string where = what + " at " + shape.name + (cutOut ? " with a cut-out" : "") + ": ";
                checkLabels(where, faults);
                checkControls(where, cutOut, faults);
                checkPieces(where, cutOut, faults);
            }
        return faults;
    }

    void checkLabels(const std::string& where, std::string& faults) {
        const float scale = ui_->scale();
        forEachUiElement(*engine_->scene(), ui_->canvasRect(), [&](GameObject& g, const UiRect& r) {
            auto* l = g.getComponent<Label>();
            if (!l || !l->enabled() || l->text.empty() || l->color.a <= 0) return;
            const float k = scale * g.getComponent<RectTransform>()->fitScale();
            Vec2 need = window_->renderer().measureText(l->text, l->fontSize * k, l->wrap ? r.w * scale : 0);
            // A pixel each way is the rasteriser's rounding.
            if (need.x <= r.w * scale + 2 && need.y <= r.h * scale + 2) return;
            std::ostringstream s;
            s << where << g.path() << ": \"" << l->text << "\" needs " << int(need.x) << "x" << int(need.y)
              << " pixels, has " << int(r.w * scale) << "x" << int(r.h * scale) << "\n";
            faults += s.str();
        });
    }

    // Buttons and the joystick a finger can reach now.
    std::vector<std::pair<GameObject*, UiRect>> controls() {
        std::vector<std::pair<GameObject*, UiRect>> out;
        forEachUiElement(*engine_->scene(), ui_->canvasRect(), [&](GameObject& g, const UiRect& r) {
            auto* b = g.getComponent<Button>();
            auto* j = g.getComponent<Joystick>();
            if (!(b && b->isActiveAndEnabled()) && !(j && j->isActiveAndEnabled())) return;
            for (GameObject* hit = ui_->elementAt(ui_->toScreen(r.center())); hit;
                 hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr)
                if (hit == &g) {
                    out.push_back({&g, r});
                    return;
                }
        });
        return out;
    }

    UiRect safeRect(bool cutOut) const {
        UiRect canvas = ui_->canvasRect();
        if (!cutOut) return canvas;
        const float s = ui_->scale();
        return {kCutOut.left / s, kCutOut.top / s, canvas.w - (kCutOut.left + kCutOut.right) / s,
                canvas.h - (kCutOut.top + kCutOut.bottom) / s};
    }
    static std::string show(const UiRect& r) {
        std::ostringstream s;
        s << "(" << int(r.x) << ", " << int(r.y) << ", " << int(r.w) << "x" << int(r.h) << ")";
        return s.str();
    }
    static bool overlap(const UiRect& a, const UiRect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }

    // The pieces of a canvas: its active children not stretched across it
    // (the HUD's counters, icons, the hint box, a menu's title and buttons).
    // None may overlap another, or reach off the screen or into the cut-out.
    void checkPieces(const std::string& where, bool cutOut, std::string& faults) {
        const UiRect safe = safeRect(cutOut);
        for (Canvas* c : engine_->scene()->componentsOf<Canvas>()) {
            if (!c->gameObject().activeInHierarchy()) continue;
            std::vector<std::pair<GameObject*, UiRect>> pieces;
            for (Transform* t : c->transform().children()) {
                GameObject& g = t->gameObject();
                auto* r = g.getComponent<RectTransform>();
                if (!g.activeInHierarchy() || !r) continue;
                if (r->anchorMin.x != r->anchorMax.x || r->anchorMin.y != r->anchorMax.y) continue;
                pieces.push_back({&g, r->rect()});
            }
            for (auto& [g, r] : pieces)
                if (r.x < safe.x - 0.5f || r.y < safe.y - 0.5f || r.x + r.w > safe.x + safe.w + 0.5f ||
                    r.y + r.h > safe.y + safe.h + 0.5f)
                    faults += where + g->path() + " " + show(r) + " reaches off the " +
                              (cutOut ? "safe area " : "screen ") + show(safe) + "\n";
            for (size_t i = 0; i < pieces.size(); ++i)
                for (size_t k = i + 1; k < pieces.size(); ++k)
                    if (overlap(pieces[i].second, pieces[k].second))
                        faults += where + pieces[i].first->path() + " " + show(pieces[i].second) +
                                  " overlaps " + pieces[k].first->path() + " " + show(pieces[k].second) +
                                  "\n";
        }
    }

    void checkControls(const std::string& where, bool cutOut, std::string& faults) {
        const UiRect safe = safeRect(cutOut);
        auto list = controls();
        for (auto& [g, r] : list)
            if (r.x < safe.x - 0.5f || r.y < safe.y - 0.5f || r.x + r.w > safe.x + safe.w + 0.5f ||
                r.y + r.h > safe.y + safe.h + 0.5f)
                faults += where + g->path() + " " + show(r) + " reaches off the " +
                          (cutOut ? "safe area " : "screen ") + show(safe) + "\n";
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t k = i + 1; k < list.size(); ++k) {
                const UiRect &a = list[i].second, &b = list[k].second;
                // A control inside another is one of its parts (a card's button).
                if (list[k].first->transform().isChildOf(list[i].first->transform())) continue;
                if (overlap(a, b))
                    faults += where + list[i].first->path() + " " + show(a) + " overlaps " +
                              list[k].first->path() + " " + show(b) + "\n";
            }
    }

    static render::Window* window_;
    fs::path data_;
    std::unique_ptr<Engine> engine_;
    UiSystem* ui_ = nullptr;
};
render::Window* Screens::window_ = nullptr;

struct Screen {
    const char* name;
    const char* scene;
    float wait;  // seconds before the screen is looked at
    std::function<void(Engine&)> setup;
};

void open(Engine& e, const char* resource, const char* name) {
    game::openPanel(*e.scene(), resource, name);
}

const Screen kScreens[] = {
    {"the main menu", "main", 1.2f, {}},
    {"the quit question", "main", 0.1f, [](Engine& e) { open(e, "UI/PanelQuit", "PanelQuit"); }},
    {"the achievements", "main", 0.1f,
     [](Engine& e) {
         if (GameObject* p = e.scene()->findAny("PanelAchievements")) p->setActive(true);
     }},
    {"the languages", "main", 0.1f,
     [](Engine& e) {
         if (GameObject* p = e.scene()->findAny("PanelLanguage")) p->setActive(true);
     }},
    {"the mode screen", "pregame", 0.5f, {}},
    {"the chapter screen", "chapters", 0.5f, {}},
    {"the character screen", "infocharacter", 0.5f, {}},
    {"the chapter's HUD", "game", 1, {}},
    {"the HUD, an item held", "game", 1, [](Engine& e) { game::globals(e).SelectObject = "Knife"; }},
    {"the HUD, the stun gun held", "game", 1,
     [](Engine& e) {
         game::globals(e).SelectObject = "Pistol";
         game::globals(e).Ammo = 3;
     }},
    {"the settings panel", "game", 1, [](Engine& e) { open(e, "UI/PanelSetup", "PanelSetup"); }},
    {"the safe zone's panel", "game", 1, [](Engine& e) { open(e, "UI/PanelSafeZone", "PanelSafeZone"); }},
    {"the death panel", "game", 1,
     [](Engine& e) {
         open(e, "UI/PanelDeath", "PanelDeath");
         for (int i = 0; i < 130; ++i) e.frame(kFrame);  // its button shows after two seconds
     }},
    {"the mission tip", "game", 1,
     [](Engine& e) {
         // Up already when the opening, without physics to walk it, ran out its time.
         if (!e.scene()->find("Canvas/MissionTip"))
             game::addToCanvas(*e.scene(), "UI/MissionTip", "MissionTip");
     }},
    {"the hint box", "game", 1, [](Engine& e) { game::ShowHintText(*e.scene(), "Text12"); }},
    {"the loading panel", "game", 1, [](Engine& e) { game::showLoadingPanel(*e.scene()); }},
};

TEST_F(Screens, FitEveryShapeInEveryLanguage) {
    std::string faults;
    for (const char* language : kLanguages)
        for (const Screen& screen : kScreens) {
            start(language, screen.scene);
            frames(static_cast<int>(screen.wait / kFrame));
            untilPlay();
            if (screen.setup) screen.setup(*engine_);
            frames(3);
            faults += check(std::string(language) + ", " + screen.name);
        }
    EXPECT_EQ(faults, "");
}

// Every message, in every language, in the hint box that shows it (all but
// the two quotations, which only the signs on the walls show).
TEST_F(Screens, EveryMessageFitsTheHintBox) {
    std::string faults;
    for (const char* language : kLanguages) {
        start(language, "game");
        untilPlay();
        game::ShowHintText(*engine_->scene(), "Text12");
        frames(3);
        GameObject* label = under("Canvas/infobox/infoboxText");
        ASSERT_NE(label, nullptr);
        for (const std::string& key : game::messageKeys()) {
            if (key.rfind("NO_translate", 0) == 0) continue;
            label->getComponent<Label>()->text = game::text(*engine_, key);
            for (const Shape& shape : kShapes) {
                ui_->setScreenSize(shape.width, shape.height);
                std::string where = std::string(language) + ", " + key + " at " + shape.name + ": ";
                checkLabels(where, faults);
            }
        }
    }
    EXPECT_EQ(faults, "");
}

}  // namespace
}  // namespace hh

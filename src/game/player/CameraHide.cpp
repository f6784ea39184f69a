// A hiding spot: a cabinet door with its own camera inside. Tapping the door
// hides the player there unless an antagonist is looking; the view switches
// to the cabinet's camera until the show-me button is pressed. The body does
// not move: the antagonists know the player is hidden from PlayerHide alone
// (and the show-me button puts it back where it climbed in, if they pushed
// it about meanwhile).
#include "game/player/Lookup.h"
#include "game/player/ShowMe.h"
#include "game/state/GameRun.h"
#include "game/world/Hints.h"
#include "game/world/TapRule.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneComponents.h"

namespace hh::game {

namespace {

constexpr TapRule kHideReach{4.0f};
// Far outside the tap window even at the start of a level.
constexpr float kNoPress = -1;
// One hide in three gives the player away: the grandmother heads for the
// cabinet.
constexpr int kGiveAwayOdds = 3;

void switchCamera(const ObjectRef& cam, bool on) {
    if (GameObject* g = cam.get())
        if (auto* c = g->getComponent<Camera>()) c->setEnabled(on);
}

}  // namespace

class CameraHide : public Behaviour {
  public:
    ObjectRef Player;
    ObjectRef Cam;
    float clickTime = kNoPress;
    bool CallGrandMA = true;

    void onCreate() override {
        Player = findPlayer(*this);
        switchCamera(Cam, false);
    }

    void onPress() override {
        const VariblesGlobal& v = globals(engine());
        // From inside, every touch in front of the view lands on this door,
        // the show-me button's included: none of them asks to hide again.
        // It also forgets the tap that hid the player, which may still be
        // inside its window when the button is pressed at once.
        if (v.PlayerHide != 0) {
            clickTime = kNoPress;
            return;
        }
        if (!kHideReach.inReach(*this, Player)) return;
        if (v.MaSee == 0 && v.PaSee == 0) {
            clickTime = time();
        } else {
            // A refused press is not recorded, so no release can follow it.
            ShowHintText(gameObject().scene(), "Text4");
        }
    }

    void onRelease() override {
        if (kHideReach.release(*this, Player, clickTime)) HideMe();
    }

    void HideMe() {
        Scene& scene = gameObject().scene();
        if (CallGrandMA && engine().random().range(0, kGiveAwayOdds) == 0)
            if (GameObject* p = Player.get())
                gameRun(engine()).enemies.humanMa.PositionGo = p->transform().position();
        if (GameObject* button = addToCanvas(scene, "UI/icoShowMe", "icoShowMe"))
            if (auto* show = button->getComponent<ShowMe>()) {
                show->Cam = Cam;
                if (GameObject* p = Player.get()) {
                    show->Player = p->ref();
                    show->climbedInAt = p->transform().position();
                }
            }
        playSoundAt(*this, "Sound/SoundCabinet", transform().position());
        globals(engine()).PlayerHide = 1;
        switchCamera(Cam, true);
    }
};

HH_SCRIPT(CameraHide) {
    t.field("Player", &CameraHide::Player);
    t.field("Cam", &CameraHide::Cam);
    t.field("clickTime", &CameraHide::clickTime);
    t.field("CallGrandMA", &CameraHide::CallGrandMA);
    t.op("HideMe", &CameraHide::HideMe);
}

}  // namespace hh::game

// The opening of chapter 1: a walker crosses to the bench behind the black
// curtain; when it arrives the curtain and the blood overlay go and the
// chapter begins.
//
// The walk is the opening's length: the level makes it slow enough for the
// curtain to open and the title to come (its own camera, riding on the
// walker, is the view meanwhile, and goes with it). While it lasts the
// player is not yet playing: the antagonists stand still, as they do
// through chapter 2's flight, and the body waiting where the chapter begins
// counts as out of sight and takes no steps, as in a hiding place. Without
// that the grandmother, still looking about while she stands, would have
// the player in her eyes the moment she is let go. A walk that cannot arrive (a goal off the
// mesh) ends all the same after a while, so the chapter always begins.
#include "game/endings/Escape.h"
#include "platform/core/Reflect.h"
#include "platform/nav/NavAgent.h"

namespace hh::game {

namespace {
constexpr float kArrived = 2.0f;
constexpr float kLongest = 25.0f;  // seconds; the level's walk takes about 13
}  // namespace

class PromoStart : public Behaviour {
  public:
    ComponentRef<NavAgent> navMeshAgent;
    Vec3 toPos;
    ObjectRef mCanvasBlack;

    void onCreate() override {
        navMeshAgent = ComponentRef<NavAgent>(gameObject().ref());
        Scene& scene = gameObject().scene();
        if (GameObject* goal = scene.find("benchCushion782q1")) {
            toPos = goal->transform().position();
            hasGoal_ = true;
            if (NavAgent* agent = navMeshAgent.get()) agent->setDestination(toPos);
        }
        globals(engine()).tCanvasBlood = 1;
        if (GameObject* curtain = openPanel(scene, "UI/CanvasBlack", "CanvasBlack"))
            mCanvasBlack = curtain->ref();
        if (hasGoal_ && !arrived()) {
            VariblesGlobal& v = globals(engine());
            v.PauseGame = true;
            v.PlayerHide = 1;
            paused_ = true;
        }
    }

    void update() override {
        walked_ += deltaTime();
        if (!hasGoal_ || (!arrived() && walked_ < kLongest)) return;
        globals(engine()).tCanvasBlood = 0;
        letGo();
        Scene& scene = gameObject().scene();
        if (GameObject* curtain = mCanvasBlack.get()) scene.destroy(*curtain);
        scene.destroy(gameObject());
    }

    // Also when the scene goes during the opening (the player left for the
    // menu): what follows must not find the game held.
    void onDisable() override { letGo(); }

  private:
    void letGo() {
        if (!paused_) return;
        VariblesGlobal& v = globals(engine());
        v.PauseGame = false;
        v.PlayerHide = 0;
        paused_ = false;
    }
    bool arrived() const { return distance(transform().position(), toPos) <= kArrived; }

    bool hasGoal_ = false;  // without the bench the walker never arrives
    bool paused_ = false;   // this opening froze the antagonists and hid the player
    float walked_ = 0;
};

HH_SCRIPT(PromoStart) {
    t.property<ObjectRef>(
        "navMeshAgent", [](const PromoStart& s) { return s.navMeshAgent.object(); },
        [](PromoStart& s, ObjectRef r) { s.navMeshAgent = ComponentRef<NavAgent>(r); });
    t.field("toPos", &PromoStart::toPos);
    t.field("mCanvasBlack", &PromoStart::mCanvasBlack);
}

}  // namespace hh::game

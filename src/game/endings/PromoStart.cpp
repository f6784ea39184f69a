// The opening of chapter 1: a walker crosses to the bench behind the black
// curtain; when it arrives the curtain and the blood overlay go and the
// chapter begins.
#include "game/endings/Escape.h"
#include "platform/core/Reflect.h"
#include "platform/nav/NavAgent.h"

namespace hh::game {

namespace {
constexpr float kArrived = 2.0f;
}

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
    }

    void update() override {
        if (!hasGoal_ || distance(transform().position(), toPos) > kArrived) return;
        globals(engine()).tCanvasBlood = 0;
        Scene& scene = gameObject().scene();
        if (GameObject* curtain = mCanvasBlack.get()) scene.destroy(*curtain);
        scene.destroy(gameObject());
    }

  private:
    bool hasGoal_ = false;  // without the bench the walker never arrives
};

HH_SCRIPT(PromoStart) {
    t.property<ObjectRef>(
        "navMeshAgent", [](const PromoStart& s) { return s.navMeshAgent.object(); },
        [](PromoStart& s, ObjectRef r) { s.navMeshAgent = ComponentRef<NavAgent>(r); });
    t.field("toPos", &PromoStart::toPos);
    t.field("mCanvasBlack", &PromoStart::mCanvasBlack);
}

}  // namespace hh::game

// The boat ride of the water ending in "final2": the boat sails off on its
// own while the filming camera's look point sweeps out for 4 s, holds for 3 s
// and sweeps most of the way back in 3 s.
#include "game/endings/Escape.h"
#include "platform/core/Reflect.h"
#include "platform/nav/NavAgent.h"

namespace hh::game {

// Three countdowns run one after another: State1 sweeps the look point out, State2 holds it,
// State3 sweeps it back. A flag of 0 means the phase is running and 1 that it is waiting or done,
// which is why State1 alone starts at 0.
class Game2Canoe : public Behaviour {
  public:
    ComponentRef<NavAgent> navMeshAgent;
    ObjectRef CameraCanoe;
    ObjectRef CameraLookCanoe;
    float Timer1 = 4, Timer2 = 3, Timer3 = 3;
    // The look point's running x and y, taken from the scene in onCreate and then changed only by
    // the sweeps.
    float CamX1 = 0, CamY1 = 0;
    int State1 = 0, State2 = 1, State3 = 1;

    void onCreate() override {
        // For any route but the boat the object removes itself before the agent gets a goal or the
        // cameras are looked up.
        if (globals(engine()).game2_Final != 0) {
            gameObject().scene().destroy(gameObject());
            return;
        }
        navMeshAgent = ComponentRef<NavAgent>(gameObject().ref());
        if (GameObject* goal = gameObject().scene().find("SphereCanoe"))
            if (NavAgent* agent = navMeshAgent.get()) agent->setDestination(goal->transform().position());
        CameraCanoe = findRef(*this, "CameraCanoe");
        CameraLookCanoe = findRef(*this, "CameraLookCanoe");
        if (GameObject* look = CameraLookCanoe.get()) {
            CamX1 = look->transform().position().x;
            CamY1 = look->transform().position().y;
        }
    }

    void update() override {
        if (gameObject().destroyed()) return;
        const float dt = deltaTime();
        if (State1 == 0) {
            Timer1 -= dt;
            if (Timer1 > 0) {
                // Over the 4 s this adds up to about 160 units towards negative x and 4 units up.
                CamX1 -= 40 * dt;
                CamY1 += 1 * dt;
                placeLookPoint();
            } else {
                State1 = 1;
                State2 = 0;
            }
        }
        // The phases are tested in order, so on the frame the first one ends this countdown
        // already loses that frame's dt.
        if (State2 == 0) {
            Timer2 -= dt;
            if (Timer2 < 0) {
                State2 = 1;
                State3 = 0;
            }
        }
        if (State3 == 0) {
            // State3 stays 0 afterwards: the timer runs on below zero and the point rests. Three
            // seconds at 48 bring back about 144 of the 160 units, so x ends some 16 short of its
            // start and y about 2 below it.
            Timer3 -= dt;
            if (Timer3 > 0) {
                CamX1 += 48 * dt;
                CamY1 -= 2 * dt;
                placeLookPoint();
            }
        }
        GameObject* camera = CameraCanoe.get();
        GameObject* look = CameraLookCanoe.get();
        // Aimed after the phases have moved the point, so the view does not trail it by a frame,
        // and also during the hold.
        if (camera && look) camera->transform().lookAt(look->transform().position());
    }

  private:
    // Keeps the object's current z, since the sweeps work in x and y alone.
    void placeLookPoint() {
        if (GameObject* look = CameraLookCanoe.get()) {
            Vec3 p = look->transform().position();
            look->transform().setPosition({CamX1, CamY1, p.z});
        }
    }
};

HH_SCRIPT(Game2Canoe) {
    // Seen from outside as the object carrying the agent; assigning one rebuilds the component
    // reference from it.
    t.property<ObjectRef>(
        "navMeshAgent", [](const Game2Canoe& s) { return s.navMeshAgent.object(); },
        [](Game2Canoe& s, ObjectRef r) { s.navMeshAgent = ComponentRef<NavAgent>(r); });
    t.field("CameraCanoe", &Game2Canoe::CameraCanoe);
    t.field("CameraLookCanoe", &Game2Canoe::CameraLookCanoe);
    t.field("Timer1", &Game2Canoe::Timer1);
    t.field("Timer2", &Game2Canoe::Timer2);
    t.field("Timer3", &Game2Canoe::Timer3);
    t.field("CamX1", &Game2Canoe::CamX1);
    t.field("CamY1", &Game2Canoe::CamY1);
    t.field("State1", &Game2Canoe::State1);
    t.field("State2", &Game2Canoe::State2);
    t.field("State3", &Game2Canoe::State3);
}

}  // namespace hh::game

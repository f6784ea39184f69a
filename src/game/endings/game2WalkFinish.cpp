// The land ending in "final2": the player walks off down the road; the view
// sweeps aside for 2 s, then follows the police car that comes by.
#include "game/endings/Escape.h"
#include "platform/core/Reflect.h"
#include "platform/nav/NavAgent.h"

namespace hh::game {

// Runs only when game2_Final is 1; otherwise the object destroys itself at creation. Creation
// sends the agent to "SphereWalk" once, and from then on each frame only steers the view.
// CameraLookWalk is the point looked at: update() moves it first, then turns CameraWalk towards it
// without moving the camera itself.
class game2WalkFinish : public Behaviour {
  public:
    ComponentRef<NavAgent> navMeshAgent;
    ObjectRef CameraLookWalk;
    ObjectRef CameraWalk;
    ObjectRef CopCar;
    float Timer1 = 2.0f;
    float CamX1 = 0, CamY1 = 0;
    int State1 = 0;
    // Runs opposite to State1: 1 while the sweep lasts, 0 once the look point follows the car.
    int State2 = 1;

    void onCreate() override {
        if (globals(engine()).game2_Final != 1) {
            gameObject().scene().destroy(gameObject());
            return;
        }
        navMeshAgent = ComponentRef<NavAgent>(gameObject().ref());
        if (GameObject* goal = gameObject().scene().find("SphereWalk"))
            if (NavAgent* agent = navMeshAgent.get()) agent->setDestination(goal->transform().position());
        CameraLookWalk = findRef(*this, "CameraLookWalk");
        CameraWalk = findRef(*this, "CameraWalk");
        CopCar = findRef(*this, "CopCar");
        // The sweep writes absolute x and y, so it must start from the look point's own place or
        // the view would jump.
        if (GameObject* look = CameraLookWalk.get()) {
            CamX1 = look->transform().position().x;
            CamY1 = look->transform().position().y;
        }
    }

    void update() override {
        if (gameObject().destroyed()) return;
        GameObject* look = CameraLookWalk.get();
        if (State1 == 0) {
            Timer1 -= deltaTime();
            if (Timer1 > 0) {
                // Over the full 2 s this adds up to about 60 units towards negative x and 2
                // upwards.
                CamX1 -= 30 * deltaTime();
                CamY1 += deltaTime();
                if (look) look->transform().setPosition({CamX1, CamY1, look->transform().position().z});
            } else {
                State1 = 1;
                State2 = 0;
            }
        }
        // Tested after the timer, so the frame that ends the sweep already puts the look point on
        // the car.
        if (State2 == 0 && look)
            if (GameObject* car = CopCar.get()) look->transform().setPosition(car->transform().position());
        if (GameObject* camera = CameraWalk.get(); camera && look)
            camera->transform().lookAt(look->transform().position());
    }
};

HH_SCRIPT(game2WalkFinish) {
    t.property<ObjectRef>(
        "navMeshAgent", [](const game2WalkFinish& s) { return s.navMeshAgent.object(); },
        [](game2WalkFinish& s, ObjectRef r) { s.navMeshAgent = ComponentRef<NavAgent>(r); });
    t.field("CameraLookWalk", &game2WalkFinish::CameraLookWalk);
    t.field("CameraWalk", &game2WalkFinish::CameraWalk);
    t.field("CopCar", &game2WalkFinish::CopCar);
    t.field("Timer1", &game2WalkFinish::Timer1);
    t.field("CamX1", &game2WalkFinish::CamX1);
    t.field("CamY1", &game2WalkFinish::CamY1);
    t.field("State1", &game2WalkFinish::State1);
    t.field("State2", &game2WalkFinish::State2);
}

}  // namespace hh::game

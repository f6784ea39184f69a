// The finish line of "final": when the car crosses it, its engine fades, the
// escape text shows, and 5 s later the win screen's buttons replace it.
#include "game/enemies/CameraZone.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflect.h"

namespace hh::game {

// Two latches drive this. State2 turns 1 when the car arrives and lets update() run; State1 turns
// 1 once the buttons have replaced the text and keeps that swap from happening twice.
class trigger : public Behaviour {
  public:
    ObjectRef Panel;
    ObjectRef Panel2;
    ObjectRef ImageText;
    float Timer2 = 5.0f;
    int State1 = 0;
    int State2 = 0;
    ComponentRef<AudioSource> Engine;

    void onCreate() override {
        Scene& scene = gameObject().scene();
        // If the car is not found, Engine stays empty and update() skips the fade, while the
        // countdown still runs.
        if (GameObject* car = scene.find("BMWX54")) Engine = ComponentRef<AudioSource>(car->ref());
        hideOwnMeshes(*this);
        showMessage(scene, "FinishText", "Text29");
        showMessage(scene, "TextRate", "Text30");
        showMessage(scene, "TextMain", "Text31");
        Panel = find("Panel");
        Panel2 = find("Panel2");
        ImageText = find("ImageText");
        // Both panels are looked up before they are hidden, and the kept references are what later
        // shows them again.
        if (GameObject* p = Panel2.get()) p->setActive(false);
        if (GameObject* p = Panel.get()) p->setActive(false);
    }

    // This path goes by the tag and onContact() by the object's name; either one is enough to
    // finish.
    void onTriggerEnter(GameObject& other) override {
        if (other.compareTag("Player")) finished();
    }
    void onContact(GameObject& other) override {
        if (other.name() == "Player") finished();
    }

    void update() override {
        if (State2 != 1) return;
        const float dt = deltaTime();
        // The volume drops by 1 per second, so from 1.0 it is silent after a second. This stands
        // before the State1 check so that a longer fade can go on after the swap.
        if (AudioSource* engine = Engine.get(); engine && engine->volume > 0)
            engine->setVolume(std::max(0.0f, engine->volume - dt));
        if (State1 != 0) return;
        Timer2 -= dt;
        if (Timer2 > 0) return;
        State1 = 1;
        if (GameObject* text = ImageText.get()) gameObject().scene().destroy(*text);
        if (GameObject* p = Panel2.get()) p->setActive(true);
    }

  private:
    ObjectRef find(const char* name) const {
        GameObject* g = gameObject().scene().find(name);
        return g ? g->ref() : ObjectRef();
    }
    // May run more than once: Timer2 is left alone, so a second touch does not restart the
    // countdown.
    void finished() {
        if (GameObject* p = Panel.get()) p->setActive(true);
        State2 = 1;
    }
};

HH_SCRIPT(trigger) {
    t.field("Panel", &trigger::Panel);
    t.field("Panel2", &trigger::Panel2);
    t.field("ImageText", &trigger::ImageText);
    t.field("Timer2", &trigger::Timer2);
    t.field("State1", &trigger::State1);
    t.field("State2", &trigger::State2);
    t.property<ObjectRef>(
        "Engine", [](const trigger& s) { return s.Engine.object(); },
        [](trigger& s, ObjectRef r) { s.Engine = ComponentRef<AudioSource>(r); });
}

}  // namespace hh::game

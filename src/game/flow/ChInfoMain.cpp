// The character screen: one of the three antagonists at a time on the
// turntable, the grandmother first.
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::game {

class ChInfoMain : public Behaviour {
  public:
    ObjectRef Ma;
    ObjectRef Pa;
    ObjectRef Dog;

    void onCreate() override {
        Scene& scene = gameObject().scene();
        Ma = ref(scene, "GrandMA");
        Pa = ref(scene, "GrandPA");
        Dog = ref(scene, "DogGrandPa");
        setShown(Pa, false);
        setShown(Dog, false);
    }

    void SelectMa() { select(Ma); }
    void SelectPa() { select(Pa); }
    void SelectDog() { select(Dog); }
    void HideAll() {
        setShown(Ma, false);
        setShown(Pa, false);
        setShown(Dog, false);
    }
    void SelectSon() { HideAll(); }
    void BackMenu() { engine().loadScene("main"); }

  private:
    static ObjectRef ref(Scene& scene, const char* name) {
        GameObject* g = scene.find(name);
        return g ? g->ref() : ObjectRef();
    }
    static void setShown(const ObjectRef& model, bool on) {
        if (GameObject* g = model.get()) g->setActive(on);
    }
    void select(const ObjectRef& model) {
        HideAll();
        setShown(model, true);
    }
};

HH_SCRIPT(ChInfoMain) {
    t.field("Ma", &ChInfoMain::Ma);
    t.field("Pa", &ChInfoMain::Pa);
    t.field("Dog", &ChInfoMain::Dog);
    t.op("SelectMa", &ChInfoMain::SelectMa);
    t.op("SelectPa", &ChInfoMain::SelectPa);
    t.op("SelectDog", &ChInfoMain::SelectDog);
    t.op("HideAll", &ChInfoMain::HideAll);
    t.op("SelectSon", &ChInfoMain::SelectSon);
    t.op("BackMenu", &ChInfoMain::BackMenu);
}

}  // namespace hh::game

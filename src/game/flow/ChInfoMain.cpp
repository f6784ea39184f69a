// The character screen: one of the three antagonists at a time on the
// turntable, the grandmother first, with the name and a word about the one
// shown beside it.
#include "game/ShownText.h"
#include "game/state/MessageTable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::game {

namespace {

// Each model's messages: its name line and its sentence.
struct About {
    const char* name;
    const char* sentence;
};
constexpr About kAboutMa{"ChInfoMaName", "ChInfoMaText"};
constexpr About kAboutPa{"ChInfoPaName", "ChInfoPaText"};
constexpr About kAboutDog{"ChInfoDogName", "ChInfoDogText"};

}  // namespace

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
        info_ = ref(scene, "Canvas/CharacterInfo");
        infoName_ = ref(scene, "Canvas/CharacterInfo/CharacterName");
        infoSentence_ = ref(scene, "Canvas/CharacterInfo/CharacterAbout");
        setShown(Pa, false);
        setShown(Dog, false);
        describe(kAboutMa);
    }

    void SelectMa() { select(Ma, kAboutMa); }
    void SelectPa() { select(Pa, kAboutPa); }
    void SelectDog() { select(Dog, kAboutDog); }
    void HideAll() {
        setShown(Ma, false);
        setShown(Pa, false);
        setShown(Dog, false);
        setShown(info_, false);
    }
    void SelectSon() { HideAll(); }
    void BackMenu() { engine().loadScene("main"); }

  private:
    ObjectRef info_;          // the panel beside the model
    ObjectRef infoName_;      // its name line
    ObjectRef infoSentence_;  // its sentence

    static ObjectRef ref(Scene& scene, const char* name) {
        GameObject* g = scene.find(name);
        return g ? g->ref() : ObjectRef();
    }
    static void setShown(const ObjectRef& model, bool on) {
        if (GameObject* g = model.get()) g->setActive(on);
    }
    // Copied when shown, like every text, so the words are in the language
    // in force now.
    void describe(const About& about) {
        if (GameObject* g = infoName_.get()) setShownText(*g, text(engine(), about.name));
        if (GameObject* g = infoSentence_.get()) setShownText(*g, text(engine(), about.sentence));
        setShown(info_, true);
    }
    void select(const ObjectRef& model, const About& about) {
        HideAll();
        setShown(model, true);
        describe(about);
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

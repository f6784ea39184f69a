#include "game/player/MeHuman.h"

#include <algorithm>
#include <string_view>

#include "game/ShownText.h"
#include "game/player/HeldItems.h"
#include "game/state/GameRun.h"
#include "game/state/MessageTable.h"
#include "game/world/Hints.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Ui.h"

namespace hh::game {

namespace {

constexpr const char* kPutSound = "Sound/SoundPut";
constexpr float kEnergyBonus = 2.0f;
constexpr float kEnergyEndsEarly = 2.0f;  // seconds before the countdown ends

using Field = ObjectRef MeHuman::*;
struct Model {
    std::string_view name;
    Field field;
};
constexpr Model kHandModels[] = {
    {"FPS_keyDark", &MeHuman::FPS_keyDark},   {"FPS_keyGreen", &MeHuman::FPS_keyGreen},
    {"FPS_keyRed", &MeHuman::FPS_keyRed},     {"FPS_saw", &MeHuman::FPS_saw},
    {"FPS_pistol", &MeHuman::FPS_pistol},     {"FPS_crowbar", &MeHuman::FPS_crowbar},
    {"FPS_axe", &MeHuman::FPS_axe},           {"FPS_screwdriver", &MeHuman::FPS_screwdriver},
    {"FPS_knife", &MeHuman::FPS_knife},       {"FPS_wrench01", &MeHuman::FPS_wrench01},
    {"FPS_kusachki", &MeHuman::FPS_kusachki}, {"FPS_wood", &MeHuman::FPS_wood},
    {"FPS_tabcode", &MeHuman::FPS_tabcode},   {"FPS_molotok", &MeHuman::FPS_molotok},
    {"FPS_wheel", &MeHuman::FPS_wheel},       {"FPS_jerrycan", &MeHuman::FPS_jerrycan},
    {"FPS_keycar", &MeHuman::FPS_keycar},     {"FPS_canoe_paddle", &MeHuman::FPS_canoe_paddle},
    {"FPS_map", &MeHuman::FPS_map},           {"FPS_meat", &MeHuman::FPS_meat},
};
constexpr Model kGroundModels[] = {
    {"gm_KeyDark", &MeHuman::gm_KeyDark},
    {"gm_KeyGreen", &MeHuman::gm_KeyGreen},
    {"gm_KeyRed", &MeHuman::gm_KeyRed},
    {"gm_Saw", &MeHuman::gm_Saw},
    {"gm_Pistol", &MeHuman::gm_Pistol},
    {"gm_crowbar", &MeHuman::gm_crowbar},
    {"gm_axe", &MeHuman::gm_axe},
    {"gm_screwdriver", &MeHuman::gm_screwdriver},
    {"gm_knife", &MeHuman::gm_knife},
    {"gm_wrench01", &MeHuman::gm_wrench01},
    {"gm_kusachki", &MeHuman::gm_kusachki},
    {"gm_wood", &MeHuman::gm_wood},
    {"gm_tabcode", &MeHuman::gm_tabcode},
    {"gm_molotok", &MeHuman::gm_molotok},
    {"gm_wheel1", &MeHuman::gm_wheel1},
    {"gm_wheel2", &MeHuman::gm_wheel2},
    {"gm_jerrycan", &MeHuman::gm_jerrycan},
    {"gm_keycar", &MeHuman::gm_keycar},
    {"gm_canoe_paddle", &MeHuman::gm_canoe_paddle},
    {"gm_map", &MeHuman::gm_map},
    {"gm_meat", &MeHuman::gm_meat},
};

void show(const ObjectRef& r, bool on) {
    if (GameObject* g = r.get()) g->setActive(on);
}

}  // namespace

ObjectRef* MeHuman::modelField(std::string_view name) {
    for (const Model& m : kHandModels)
        if (m.name == name) return &(this->*m.field);
    for (const Model& m : kGroundModels)
        if (m.name == name) return &(this->*m.field);
    return nullptr;
}

void MeHuman::onCreate() {
    Scene& scene = gameObject().scene();
    auto find = [&](std::string_view name) {
        GameObject* g = scene.find(name);
        return g ? g->ref() : ObjectRef();
    };
    FPSimpulse = find("FPSimpulse");
    Player = find("FPSController");
    MyHand = find("FPSHand2");
    // Found first and hidden after: a hidden object can no longer be found.
    for (const Model& m : kHandModels) this->*m.field = find(m.name);
    for (const Model& m : kHandModels) show(this->*m.field, false);
    for (const Model& m : kGroundModels) this->*m.field = find(m.name);
    SetAnimate("pistol");
    IcoShoot = find("IcoShoot");
    IcoDropDown = find("IcoDropDown");
    IcoBullet = find("IcoBullet");
    CanvasBlood = find("CanvasBlood");
    for (ObjectRef* r : {&IcoShoot, &IcoDropDown, &IcoBullet, &CanvasBlood}) show(*r, false);
    icoDownUp = find("icoDownUp");
    // The HUD is a template of its own and cannot name the player rig, so
    // the drop button is bound to this script here.
    if (GameObject* button = IcoDropDown.get())
        if (auto* b = button->getComponent<Button>(); b && !b->target) {
            b->target = gameObject().ref();
            b->operation = "ClickIco";
        }
}

void MeHuman::update() {
    VariblesGlobal& v = globals(engine());
    show(CanvasBlood, v.tCanvasBlood == 1);
    show(icoDownUp, v.tCanvasUpDown == 0);

    if (v.BankaEnergyTime > 0) {
        v.BankaEnergyTime -= deltaTime();
        v.EnergySpeed = kEnergyBonus;
    }
    if (v.BankaEnergyTime <= kEnergyEndsEarly) v.EnergySpeed = 0;

    // In the frame after the held item changed, the step works on the
    // previous item (and puts it down); from the next frame on, on the new one.
    if (v.SelectObjectOld != v.SelectObject) {
        if (!v.SelectObjectOld.empty()) gameObject().scene().instantiate(kPutSound);
        v.ActionDropDown = 2;
        TMP_selectObject = v.SelectObjectOld;
    } else {
        TMP_selectObject = v.SelectObject;
    }
    v.SelectObjectOld = v.SelectObject;

    if (const HeldItem* item = findHeldItem(TMP_selectObject))
        handle(*item);
    else
        emptyHand();
}

void MeHuman::handle(const HeldItem& item) {
    ObjectRef& hand = *modelField(item.hand);
    show(IcoDropDown, true);
    show(MyHand, true);
    show(hand, true);
    SetAnimate(std::string(item.pose));
    applyRule(item);
    if (!hasSomeone) {
        ShowGetToolTip();
        hasSomeone = true;
    }
    if (consumed(item)) {
        consume(item);
        return;
    }
    if (globals(engine()).ActionDropDown < 1) return;
    putDown(item);
}

void MeHuman::applyRule(const HeldItem& item) {
    VariblesGlobal& v = globals(engine());
    Scene& scene = gameObject().scene();
    switch (item.rule) {
        case HeldRule::Pistol:
            show(IcoShoot, true);
            show(IcoBullet, true);
            if (GameObject* text = scene.find("IcoBulletText")) setShownText(*text, std::to_string(v.Ammo));
            break;
        case HeldRule::Code:
            if (GameObject* text = scene.find("FPS_textcode")) setShownText(*text, v.CODEnumberGenerate);
            break;
        case HeldRule::Wood:
            if (!gm_wood)
                if (GameObject* g = scene.find("gm_wood")) gm_wood = g->ref();
            show(gm_wood, false);
            break;
        case HeldRule::Meat:
            if (GameObject* g = gm_meat.get()) {
                g->setActive(false);
                g->transform().setPosition(v.game2_meatCoor);
            }
            break;
        case HeldRule::None:
        case HeldRule::Consumed:
            break;
    }
}

bool MeHuman::consumed(const HeldItem& item) const {
    if (item.rule == HeldRule::Consumed && item.counterpart.empty()) return globals(engine()).carBenzin != 0;
    if (item.rule == HeldRule::Consumed || item.rule == HeldRule::Wood)
        return gameObject().scene().find(item.counterpart) != nullptr;
    return false;
}

void MeHuman::consume(const HeldItem& item) {
    VariblesGlobal& v = globals(engine());
    show(IcoDropDown, false);
    v.ActionDropDown = 0;
    show(MyHand, false);
    show(*modelField(item.hand), false);
    v.SelectObject = "";
    AnimT2 = "";
}

void MeHuman::putDown(const HeldItem& item) {
    show(IcoDropDown, false);
    if (item.rule == HeldRule::Pistol) {
        show(IcoShoot, false);
        show(IcoBullet, false);
    }
    globals(engine()).ActionDropDown = 0;
    show(MyHand, false);
    show(*modelField(item.hand), false);
    hasSomeone = false;
    if (GameObject* ground = modelField(item.ground)->get()) {
        ground->setActive(true);
        if (GameObject* drop = FPSimpulse.get())
            ground->transform().setPosition(
                dropPoint(drop->transform().position() + item.putDown, item.rule != HeldRule::Wood));
    }
    AnimT2 = "";
}

// The drop point lies a metre in front of the body (and the item's own
// offset on from there): facing a wall or a shelf within that (pressed
// against one when caught, as often as not) it lay inside or behind it,
// where no tap reaches, and the item the chapter needs was lost for good.
// Short of what stands in the way, by about the item's size, the hand finds
// it again. And it hung in the air at the drop point's height, knee-high,
// where the body could neither step over it nor push it: it lies on the
// floor under that point (the plank apart, which is laid, not dropped).
bool MeHuman::isGroundModel(const GameObject& g) {
    for (const Model& m : kGroundModels)
        if (const GameObject* model = (this->*m.field).get())
            if (&g == model || g.transform().isChildOf(model->transform())) return true;
    return false;
}

Vec3 MeHuman::dropPoint(Vec3 ahead, bool toTheFloor) {
    constexpr float kFloorBelow = 2.0f;
    constexpr float kClearance = 0.3f;
    PhysicsSystem* physics = engine().system<PhysicsSystem>();
    if (!physics) return ahead;
    // Level at the body's middle: walls and shelves stop it, what lies on
    // the floor (another item put down there) does not.
    const Vec3 from = transform().position();
    const Vec3 way{ahead.x - from.x, 0, ahead.z - from.z};
    const float reach = way.length();
    if (reach < 1e-3f) return ahead;
    auto hit = physics->raycast(from, way / reach, reach + kClearance);
    Vec3 at = ahead;
    // Not the body's own colliders.
    if (hit && hit->object && hit->object != &gameObject() &&
        !hit->object->transform().isChildOf(transform())) {
        const Vec3 shortOf = from + way * (std::max(0.0f, hit->distance - kClearance) / reach);
        at = {shortOf.x, ahead.y, shortOf.z};
    }
    if (!toTheFloor) return at;
    // Down to the floor, or whatever stands on it, past the items lying there.
    Vec3 down{at.x, from.y, at.z};
    for (int i = 0; i < 4; ++i) {
        auto floor = physics->raycast(down, {0, -1, 0}, kFloorBelow);
        if (!floor || !floor->object) break;
        if (!isGroundModel(*floor->object)) {
            at.y = floor->point.y;
            break;
        }
        down = floor->point + Vec3{0, -0.01f, 0};
    }
    return at;
}

void MeHuman::emptyHand() {
    show(MyHand, false);
    show(IcoDropDown, false);
    globals(engine()).ActionDropDown = 0;
    AnimT2 = "";
}

void MeHuman::SetAnimate(const std::string& AnimT) {
    if (AnimT == AnimT2) return;
    AnimT2 = AnimT;
    GameObject* hand = MyHand.get();
    Animator* a = hand ? hand->getComponent<Animator>() : nullptr;
    if (!a) return;
    for (std::string_view pose : kHandPoses) a->setBool(pose, false);
    a->setBool(AnimT, true);
}

void MeHuman::ShowGetToolTip() {
    Scene& scene = gameObject().scene();
    // The box or the mission tip up says more than this tip would.
    if (boxOnScreen(scene)) return;
    if (!addToCanvas(scene, "UI/GetToolTip", "GetToolTip")) return;
    if (GameObject* label = scene.find("Canvas/GetToolTip/infoboxText"))
        setShownText(*label, text(engine(), "GetToolTipText"));
}

void MeHuman::ClickIco() {
    VariblesGlobal& v = globals(engine());
    v.SelectObject = "";
    v.ActionDropDown = 1;
    gameObject().scene().instantiate(kPutSound);
}

HH_SCRIPT(MeHuman) {
    t.field("Player", &MeHuman::Player);
    t.field("MyHand", &MeHuman::MyHand);
    t.field("FPSimpulse", &MeHuman::FPSimpulse);
    for (const Model& m : kHandModels) t.field(std::string(m.name), m.field);
    for (const Model& m : kGroundModels) t.field(std::string(m.name), m.field);
    t.field("AnimT2", &MeHuman::AnimT2);
    t.field("TMP_selectObject", &MeHuman::TMP_selectObject);
    t.field("IcoShoot", &MeHuman::IcoShoot);
    t.field("IcoDropDown", &MeHuman::IcoDropDown);
    t.field("IcoBullet", &MeHuman::IcoBullet);
    t.field("CanvasBlood", &MeHuman::CanvasBlood);
    t.field("icoDownUp", &MeHuman::icoDownUp);
    t.field("hasSomeone", &MeHuman::hasSomeone);
    t.op("SetAnimate", &MeHuman::SetAnimate);
    t.op("ShowGetToolTip", &MeHuman::ShowGetToolTip);
    t.op("ClickIco", &MeHuman::ClickIco);
}

}  // namespace hh::game

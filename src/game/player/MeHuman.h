// The player script: turns the one game-state string SelectObject into what
// the player sees of the held item. Once per frame it shows the hand with the
// item's model and pose and the item's buttons, puts the previous item down
// at the drop point when the held item changed, removes items the world has
// used up, and runs the blood overlay, the crouch buttons and the energy
// drink's countdown.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace hh::game {

struct HeldItem;

class MeHuman : public Behaviour {
  public:
    ObjectRef Player, MyHand, FPSimpulse;
    ObjectRef FPS_keyDark, FPS_keyGreen, FPS_keyRed, FPS_saw, FPS_pistol, FPS_crowbar, FPS_axe,
        FPS_screwdriver, FPS_knife, FPS_wrench01, FPS_kusachki, FPS_wood, FPS_tabcode, FPS_molotok, FPS_wheel,
        FPS_jerrycan, FPS_keycar, FPS_canoe_paddle, FPS_map, FPS_meat;
    ObjectRef gm_KeyDark, gm_KeyGreen, gm_KeyRed, gm_Saw, gm_Pistol, gm_crowbar, gm_axe, gm_screwdriver,
        gm_knife, gm_wrench01, gm_kusachki, gm_wood, gm_tabcode, gm_molotok, gm_wheel1, gm_wheel2,
        gm_jerrycan, gm_keycar, gm_canoe_paddle, gm_map, gm_meat;
    std::string AnimT2;
    std::string TMP_selectObject;
    ObjectRef IcoShoot, IcoDropDown, IcoBullet, CanvasBlood, icoDownUp;
    bool hasSomeone = false;

    void onCreate() override;
    void update() override;

    // Sets the hand pose: exactly one of the hand animator's four bools.
    // Setting the pose already set costs nothing.
    void SetAnimate(const std::string& AnimT);
    // The "item obtained" tip; the template removes itself.
    void ShowGetToolTip();
    // The drop button: empties the hand; the next frame puts the item down.
    void ClickIco();

    // The field of a hand or ground model by its object name, or null.
    ObjectRef* modelField(std::string_view name);

  private:
    void handle(const HeldItem& item);
    void applyRule(const HeldItem& item);
    bool consumed(const HeldItem& item) const;
    void consume(const HeldItem& item);
    void putDown(const HeldItem& item);
    // Where an item put down at `ahead` lands: there, or short of whatever
    // solid stands between the body and it; on the floor under it, unless
    // not `toTheFloor`.
    Vec3 dropPoint(Vec3 ahead, bool toTheFloor);
    // One of the items' pick-up objects, or a part of one.
    bool isGroundModel(const GameObject& g);
    void emptyHand();
};

}  // namespace hh::game

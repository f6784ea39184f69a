/*
 * Holds the fixed table of holdable items and two ways to read it: the whole list, or one row by
 * exact name. Nothing here changes at run time, so the code that shows, drops or uses up an item
 * takes its object names and rule from the same row.
 */
#include "game/player/HeldItems.h"

#include <array>

namespace hh::game {

namespace {

using R = HeldRule;
constexpr Vec3 kNone{};

// The names must differ, since a lookup stops at the first match, but hand models may repeat: both
// wheels share FPS_wheel. The size has to follow the rows, as a larger one would leave blank rows
// at the end.
const std::array<HeldItem, 21> kItems = {{
    {"KeyDark", "FPS_keyDark", "keypos", "gm_KeyDark", kNone},
    {"KeyGreen", "FPS_keyGreen", "keypos", "gm_KeyGreen", kNone},
    {"KeyRed", "FPS_keyRed", "keypos", "gm_KeyRed", kNone},
    {"keycar", "FPS_keycar", "keypos", "gm_keycar", kNone},
    {"Code", "FPS_tabcode", "keypos", "gm_tabcode", kNone, R::Code},
    {"Pistol", "FPS_pistol", "pistol", "gm_Pistol", kNone, R::Pistol},
    {"Saw", "FPS_saw", "sawpos", "gm_Saw", {0, 0, -0.3f}},
    {"Crowbar", "FPS_crowbar", "sawpos", "gm_crowbar", {0.6f, 0, 0.3f}},
    {"Axe", "FPS_axe", "sawpos", "gm_axe", {0.6f, 0, 0}},
    {"Screwdriver", "FPS_screwdriver", "sawpos", "gm_screwdriver", {0, 0, -0.1f}},
    {"Knife", "FPS_knife", "sawpos", "gm_knife", {0.1f, 0, 0}},
    {"wrench01", "FPS_wrench01", "sawpos", "gm_wrench01", {0.1f, 0, 0}},
    {"Kusachki", "FPS_kusachki", "sawpos", "gm_kusachki", {0.3f, 0, 0}},
    {"Molotok", "FPS_molotok", "sawpos", "gm_molotok", kNone},
    {"canoePaddle", "FPS_canoe_paddle", "sawpos", "gm_canoe_paddle", kNone},
    {"Wood", "FPS_wood", "wood", "gm_wood", {0.2f, 0.24f, -1.5f}, R::Wood, "set_wood"},
    {"wheel1", "FPS_wheel", "wood", "gm_wheel1", kNone, R::Consumed, "NormalCar1_FrontLeftWheel"},
    {"wheel2", "FPS_wheel", "wood", "gm_wheel2", kNone, R::Consumed, "NormalCar1_FrontRightWheel"},
    {"jerrycan", "FPS_jerrycan", "wood", "gm_jerrycan", kNone, R::Consumed},
    {"map", "FPS_map", "wood", "gm_map", kNone},
    {"meat", "FPS_meat", "wood", "gm_meat", kNone, R::Meat},
}};

}  // namespace

// The span and the row pointers refer to static storage, so callers may keep them.
std::span<const HeldItem> heldItems() {
    return kItems;
}

const HeldItem* findHeldItem(std::string_view name) {
    if (name.empty()) return nullptr;
    for (const HeldItem& i : kItems)
        if (i.name == name) return &i;
    return nullptr;
}

}  // namespace hh::game

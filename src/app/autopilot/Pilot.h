// The pieces of one autopilot run, each reaching the others through this.
#pragma once

#include <string>

#include "app/autopilot/Doors.h"
#include "app/autopilot/Hiding.h"
#include "app/autopilot/Meat.h"
#include "app/autopilot/Obstacles.h"
#include "app/autopilot/Run.h"
#include "app/autopilot/Sight.h"
#include "app/autopilot/StunGun.h"
#include "app/autopilot/Supplies.h"
#include "app/autopilot/Threats.h"
#include "app/autopilot/View.h"
#include "app/autopilot/Walker.h"

namespace hh::autopilot {

// The ground model and the item of the plan's last take: the tool is taken
// again when the hand lost it (a catch empties the hand, and an item taken
// out of the way replaces it).
struct Tool {
    std::string object, item;
};

struct Pilot {
    Pilot(Engine& engine, const AutopilotOptions& options, std::string closingScene)
        : run(engine, options, std::move(closingScene)),
          view(*this),
          walker(*this),
          obstacles(*this),
          doors(*this),
          sight(*this),
          hiding(*this),
          supplies(*this),
          gun(*this),
          meat(*this),
          threats(*this) {}
    Pilot(const Pilot&) = delete;
    Pilot& operator=(const Pilot&) = delete;

    Run run;
    View view;
    Walker walker;
    Obstacles obstacles;
    Doors doors;
    Sight sight;
    Hiding hiding;
    Supplies supplies;
    StunGun gun;
    Meat meat;
    Threats threats;
    Tool tool;
};

}  // namespace hh::autopilot

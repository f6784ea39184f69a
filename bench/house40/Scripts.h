// The scripts of the house40 workload and the run object they count into.
//
// The level (floor, walls, pillars, trigger boxes, the player and the three
// agents) is scene data; the populations that only load the loop (falling
// boxes, counting objects) are spawned by House40Spawner when the scene
// starts, so their numbers stay fields rather than hundreds of lines of data.
#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace hh::house40 {

// Adds the scripts below to an engine's registry (the build lists them).
void registerScripts(TypeRegistry& types);

// What the workload did, so that two runs can be seen to have done the same.
struct WorkCounts {
    uint64_t counterCalls = 0;
    uint64_t pathQueries = 0;
    uint64_t triggerEnters = 0;
    uint64_t triggerExits = 0;
    double agentMetres = 0;
};

class House40Run : public RunObject {
  public:
    WorkCounts counts;
};

// One every-frame handler's worth of work: it only counts.
class House40Counter : public Behaviour {
  public:
    void onCreate() override;
    void update() override;

  private:
    House40Run* run_ = nullptr;
};

// Counts the enters and exits of whatever crosses its trigger.
class House40TriggerCount : public Behaviour {
  public:
    void onCreate() override;
    void onTriggerEnter(GameObject& other) override;
    void onTriggerExit(GameObject& other) override;

  private:
    House40Run* run_ = nullptr;
};

// Places its object on a circle round the centre at every physics step.
class House40Circler : public Behaviour {
  public:
    float radius = 15.0f;
    float period = 30.0f;  // seconds per turn
    void fixedUpdate() override;

  private:
    double elapsed_ = 0;
};

// Sends its navigation agent after `target` whenever the last path asked for
// is `repath` seconds old, and adds up the distance it walks.
class House40Chaser : public Behaviour {
  public:
    ObjectRef target;
    float repath = 0.5f;  // seconds
    void onCreate() override;
    void update() override;

  private:
    House40Run* run_ = nullptr;
    double pathAge_ = 0;
    Vec3 last_;
};

// Spawns the falling boxes (spread over the 16 rooms, dropped from dropMin to
// dropMax metres) and the counting objects from their templates.
class House40Spawner : public Behaviour {
  public:
    int boxes = 50;
    int counters = 500;
    float dropMin = 1.0f;
    float dropMax = 5.0f;
    std::string boxTemplate = "House40/Box";
    std::string counterTemplate = "House40/Counter";
    void onCreate() override;
};

}  // namespace hh::house40

// The state machine the grandmother, the grandfather and the dog share: the
// frame in its fixed order, the one dispatch by State, the halt, the sight
// test, the catch with its camera, the stun and the stuck check. A kind is a
// table of figures (AntagonistKind) and the steps in which it differs.
//
// A new kind: a table in its own .cpp, a class deriving from Antagonist with
// setUp(), GoDefault() and newTarget(), and an override for each state step
// that is not the old people's.
#pragma once

#include <array>
#include <span>
#include <string>

#include "game/enemies/AnimationSwitch.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace hh {
class AudioSource;
class NavAgent;
}  // namespace hh

namespace hh::game {

struct VariblesGlobal;
struct EnemyRecords;
struct AntagonistRecord;

// The names under which a kind's catch camera and home are scene data (the
// dog's are the grandmother's).
struct AntagonistNames {
    const char* camera;     // "CameraGrandMA"
    const char* cameraPos;  // "CameraGrandMApos"
    const char* cameraRot;  // "CameraGrandMArot"
    const char* home;       // "HumanMaPos"
};

struct AntagonistAnimations {
    std::span<const char* const> all;    // the animator's bools, in the order a switch clears them
    std::array<const char*, 2> walking;  // the animations with footsteps (null: none)
    const char* walk;                    // walking to the target
    const char* search;                  // state 1
    const char* idle;                    // standing still while it should walk
    const char* attack;                  // holding the player
    const char* afterKick;               // from the kick on; null: the attack's stays
};

// The old people's animators and the sounds of their kick.
inline constexpr AntagonistAnimations kOldPeopleAnimations{.all = kOldPeopleBools,
                                                           .walking = {"walk", nullptr},
                                                           .walk = "walk",
                                                           .search = "search",
                                                           .idle = "idle",
                                                           .attack = "attack",
                                                           .afterKick = nullptr};
inline constexpr std::array<const char*, 2> kKickSounds{"sound/kickSound", "sound/deadman"};

// What the game mode changes. 0 keeps the cone it was created with and the
// speed the scene gives it.
struct ModeFigures {
    float angleSee = 0;
    float speed = 0;
};

// One kind of antagonist. Where a kind gives no figure of its own it has the
// grandmother's, which the others follow with their own numbers.
struct AntagonistKind {
    AntagonistNames names;
    const char* catchCamera;                     // the scene object
    AntagonistRecord& (*record)(EnemyRecords&);  // its class-wide fields
    int VariblesGlobal::*seen;                   // MaSee, PaSee or DogSee
    AntagonistAnimations animations = kOldPeopleAnimations;
    const char* firstAnimation = nullptr;  // at creation
    float startSpeed = 0;                  // at creation, whatever the mode; 0: the scene's
    float angleSee;                        // the cone's half-angle at creation, degrees
    std::array<ModeFigures, 4> modes;      // by GameMode: Ghost, Classic, Hard, Easy

    float anyDirection = 7.0f;       // within this it sees in any direction
    float catchRange = 2.0f;         // a sighting this near starts the catch
    float loseSight = 1.0f;          // seconds after the last sighting it still follows the player
    float sightingSpeed = 0;         // a sighting makes it run at this; 0: no change
    const char* catchCry = nullptr;  // at the start of a catch
    float arrived = 2.0f;            // this near its target it has arrived
    float searchSeconds = 5.0f;      // standing in state 1
    float stunSeconds;               // knocked out by a hit

    float attackSeconds = 1.0f;   // the hold before the kick; TimerAttack's value at creation
    bool bloodFromStart = false;  // the blood shows from the first moment of the hold, not from the kick
    float kickForce = 0;          // along the camera's right; 0: the game state's SpeedKick
    std::span<const char* const> kickSounds = kKickSounds;
    std::span<const char* const> laughs = {};  // one of them at random after the kick; null: silence
    int badEnd = 0;                            // BadEndNumber after a catch in Hard mode
};

class Antagonist : public Behaviour {
  public:
    enum : int { kWalk = 0, kSearch = 1, kKnockedOut = 2, kAttack = 3, kAfterKick = 4, kEating = 5 };

    ObjectRef Player;
    ObjectRef catchCamera;  // CameraGrandMA, CameraGrandPA or CameraDogPA
    ComponentRef<AudioSource> StepSound;
    ComponentRef<NavAgent> navMeshAgent;
    Vec3 cameraPos;  // the catch camera's local pose at creation
    Vec3 cameraRot;
    Vec3 homePos;  // where a catch puts this antagonist back
    std::string AnimT2;
    int State = kWalk;
    float TimerSearch = 0;
    float TimerDie = 0;
    float TimerZastryala = 0;
    float TimerAttack;
    float TimerAttackOfftime = 4.0f;
    float TimerSee = 0;
    float AngleSee;

    void onCreate() override;
    void update() override;
    void onTriggerEnter(GameObject& other) override;

    // The halt: stands at `PosTeleport` until a later destination is set.
    void TeleporteT(Vec3 PosTeleport);
    // Switches exactly one animator bool; footsteps only while walking.
    void SetAnimate(std::string AnimT);
    // Walks on to PositionGo, and what it does once there.
    virtual void GoDefault() = 0;

  protected:
    explicit Antagonist(const AntagonistKind& kind);

    // The kind's own part of creation, homePos included: the rig is taken;
    // the first animation and the mode's figures follow.
    virtual void setUp() = 0;
    // Where it goes once a search is over or it got stuck.
    virtual void newTarget() = 0;
    // The kind's own steps of the frame: before the state step, and last.
    virtual void beforeStateStep() {}
    virtual void lastStep() {}

    // One step per state. Those with a body are the old people's.
    virtual void walkStep();
    virtual void searchStep();
    void knockedOutStep();
    virtual void attackStep();
    virtual void afterKickStep();
    virtual void eatStep() {}

    AntagonistRecord& record() const;
    Vec3& positionGo() const;
    VariblesGlobal& state() const;
    Vec3 position() const;
    Vec3 playerPosition() const;
    float distanceToPlayer() const;
    bool atTarget() const;
    void walkTo(Vec3 destination);
    void setSpeed(float metresPerSecond);

    // The recovery after a catch: the counter goes up, the camera is put back and hidden.
    // The caller picks the next state.
    void restoreAfterCatch();
    void respawnPlayer();
    void playSound(const char* resource);
    // Own pick of a random integer in [0, count).
    int randomBelow(int count);

    const AntagonistKind& kind_;

  private:
    void takeRig();
    void applyMode();
    // A cut-scene freezes everyone in place, and the rest of the frame's
    // steps with them: true while it does.
    bool pauseStep();
    // Nobody sees while knocked out or eating, nor a hidden player, nor
    // anyone in Ghost mode.
    bool seesPlayer() const;
    // Seen: the flag goes up, the search stops, the target follows the
    // player, and within catchRange the catch starts.
    void sightStep();
    void loseSightStep();
    void stateStep();
    // Standing still for more than 6 s while it should walk: a new target.
    void stuckStep();
    // The catch: the player is held, this one halted, the camera shown.
    void holdPlayer();
    // The kick: the hand empties, the camera rolls 45 degrees and is pushed over.
    void knockCamera(float force);
    // How far a ray from `from` goes before a solid collider, up to 2.0.
    float roomToward(Vec3 from, Vec3 direction);
    void watchFromTheFloor();

    float fallRoll_ = 0;  // the roll the view fell with, degrees
};

}  // namespace hh::game

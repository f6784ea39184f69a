// What the grandmother, the grandfather and the dog share: the halt, the
// sight test, the catch with its camera, the stun and the stuck check. Each
// antagonist's own script derives from this, keeps its own per-frame order
// and state steps, and gives its own numbers.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace hh {
class AudioSource;
class NavAgent;
class Animator;
}  // namespace hh

namespace hh::game {

struct VariblesGlobal;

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
    float TimerAttack = 1.0f;
    float TimerAttackOfftime = 4.0f;
    float TimerSee = 0;
    float AngleSee = 130.0f;

    void onTriggerEnter(GameObject& other) override;

    // The halt: stands at `PosTeleport` until a later destination is set.
    void TeleporteT(Vec3 PosTeleport);
    // Switches exactly one animator bool (each kind has its own names).
    virtual void SetAnimate(std::string AnimT) = 0;

  protected:
    // The class-wide fields of this kind of antagonist, in the run object.
    virtual Vec3& positionGo() = 0;
    virtual Vec3& positionOld() = 0;
    // MaSee, PaSee or DogSee.
    virtual int& seeFlag() = 0;
    virtual float stunSeconds() const = 0;

    VariblesGlobal& state() const;
    Vec3 position() const;
    Vec3 playerPosition() const;
    float distanceToPlayer() const;
    // Takes the footstep loop, the agent, the player and the catch camera,
    // remembers the camera's local pose and hides the camera.
    void takeRig(std::string_view cameraName);
    // Switches exactly one animator bool: `bools` are cleared in order, then
    // `anim` is set; the footsteps are heard only for `walking` animations.
    void setAnimate(std::string_view anim, std::initializer_list<const char*> bools, bool walking);

    // A cut-scene freezes everyone in place.
    void pauseStep();
    // Whether the player is seen now, with the range within which any
    // direction counts.
    bool seesPlayer(float anyDirection) const;
    // Seen, as the old people take it: the flag goes up, the
    // search stops, the target follows the player, and within `catchRange`
    // the catch starts.
    void sightStep(float anyDirection, float catchRange);
    // Knocked out: halted until TimerDie runs out, then walking on.
    void knockedOutStep();
    // For `seconds` after the last sighting the target still follows the player.
    void loseSightStep(float seconds);
    // Standing still for more than 6 s while it should walk calls onStuck().
    void stuckStep();
    virtual void idle() = 0;
    virtual void onStuck() = 0;
    // Remembers where it stands, for the next frame's stuck check.
    void keepPosition();

    // The catch. Holding: the player is held, this one halted, the camera shown.
    void holdPlayer();
    // The kick: the hand empties, the camera rolls 45 degrees and is pushed over.
    void knockCamera(float force);
    // The recovery: the counter goes up, the camera is put back and hidden.
    // The caller picks the next state.
    void restoreAfterCatch();
    void respawnPlayer();
    // The old people's catch: the player held while TimerAttack runs, then
    // the kick lands. True on the frame it lands (each adds a laugh).
    bool kickStep();
    // After the kick, when TimerAttackOfftime runs out: the player back at the
    // spawn point, this one at home, walking; in Hard mode the bad end
    // numbered `badEnd` follows.
    void afterKickStep(int badEnd);
    void playSound(const char* resource);

    // Own pick of a random integer in [0, count).
    int randomBelow(int count);
};

}  // namespace hh::game

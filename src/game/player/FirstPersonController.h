// The movement controller on the player body: walks the character controller
// by the joystick's input each physics step, turns the view by the look
// finger each frame, keeps the body on the ground, plays footsteps, the jump
// and the landing, bobs the camera, and pushes loose bodies it walks into.
#pragma once

#include <string>
#include <vector>

#include "game/player/CameraBob.h"
#include "game/player/MouseLook.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace hh {
class AudioSource;
class Camera;
class CharacterController;
}  // namespace hh

namespace hh::game {

class FirstPersonController : public Behaviour {
  public:
    bool m_IsWalking = false;
    float m_WalkSpeed = 5;
    float m_RunSpeed = 4;
    float m_RunstepLenghten = 0.7f;
    float m_JumpSpeed = 10;
    float m_StickToGroundForce = 10;
    float m_GravityMultiplier = 2;
    MouseLook m_MouseLook;
    bool m_UseFovKick = true;
    FOVKick m_FovKick;
    bool m_UseHeadBob = true;
    CurveControlledBob m_HeadBob;
    LerpControlledBob m_JumpBob;
    float m_StepInterval = 5;
    // Clip paths; index 0 holds the clip played last.
    std::vector<std::string> m_FootstepSounds;
    std::string m_JumpSound;
    std::string m_LandSound;
    ObjectRef m_Camera;
    bool m_Jump = false;
    float m_YRotation = 0;
    Vec2 m_Input;
    Vec3 m_MoveDir;
    int m_CollisionFlags = 0;
    bool m_PreviouslyGrounded = false;
    Vec3 m_OriginalCameraPosition;
    float m_StepCycle = 0;
    float m_NextStep = 0;
    bool m_Jumping = false;
    Vec2 RunAxis;
    bool JumpAxis = false;

    void onCreate() override;
    void update() override;
    void fixedUpdate() override;
    void onControllerHit(const ControllerHit& hit) override;

  private:
    CharacterController* controller() const;
    Camera* camera() const;
    AudioSource* audio() const;
    float GetInput();
    void ProgressStepCycle(float speed);
    void PlayFootStepAudio();
    void PlayLandingSound();
    void PlayJumpSound();
    void UpdateCameraPosition(float speed);
    bool wasWalking_ = false;
    Vec3 velocityBeforeMove_;
};

}  // namespace hh::game

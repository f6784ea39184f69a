// The look object the movement controller owns: turns the body about the
// vertical axis and tilts the camera by the look finger's movement, with the
// camera's pitch held between MinimumX and MaximumX.
#pragma once

#include "platform/core/Math.h"

namespace hh {
class Transform;
}

namespace hh::game {

class MouseLook {
  public:
    bool clampVerticalRotation = true;
    float MinimumX = -90;  // degrees; negative looks up
    float MaximumX = 90;
    bool smooth = false;
    float smoothTime = 5;
    bool lockCursor = true;
    Quat m_CharacterTargetRot;
    Quat m_CameraTargetRot;
    bool m_cursorIsLocked = true;
    Vec2 LookAxis;  // the look finger's movement this frame, pixels, y up
    float CameraY = 0;

    void Init(const Transform& character, const Transform& camera);
    // Turns `character` by LookAxis.x and `camera` by LookAxis.y, each times
    // `sensitivity` degrees per pixel.
    void LookRotation(Transform& character, Transform& camera, float sensitivity, float dt);
    void SetCursorLock(bool value);
    void UpdateCursorLock();

    // The pitch of a rotation about x alone, held between the limits.
    Quat ClampRotationAroundXAxis(Quat q) const;
    // The pitch of a rotation about x alone, degrees in -180..180.
    static float PitchOf(Quat q);
};

}  // namespace hh::game

#include "game/player/MouseLook.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace hh::game {

namespace {

Quat slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f)
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    float th = std::acos(d), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace

void MouseLook::Init(const Transform& character, const Transform& camera) {
    m_CharacterTargetRot = character.localRotation();
    m_CameraTargetRot = camera.localRotation();
}

void MouseLook::LookRotation(Transform& character, Transform& camera, float sensitivity, float dt) {
    if (!smooth) {
        // Other scripts turn the view too (a catch knocks it over, a cut
        // scene aims it): start from where the transforms are now.
        m_CharacterTargetRot = character.localRotation();
        m_CameraTargetRot = camera.localRotation();
    }
    float yRot = LookAxis.x * sensitivity;
    float xRot = LookAxis.y * sensitivity;
    // A swipe that would tilt the camera past a stop in one frame goes only
    // as far as the stop: turned half a turn or more, the pitch would come
    // out of the clamp on the other side (straight down flipping to
    // straight up).
    if (clampVerticalRotation)
        xRot = std::clamp(xRot, PitchOf(m_CameraTargetRot) - MaximumX, PitchOf(m_CameraTargetRot) - MinimumX);
    m_CharacterTargetRot = m_CharacterTargetRot * Quat::euler({0, yRot, 0});
    m_CameraTargetRot = m_CameraTargetRot * Quat::euler({-xRot, 0, 0});
    if (clampVerticalRotation) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);
    if (smooth) {
        character.setLocalRotation(slerp(character.localRotation(), m_CharacterTargetRot, smoothTime * dt));
        camera.setLocalRotation(slerp(camera.localRotation(), m_CameraTargetRot, smoothTime * dt));
    } else {
        character.setLocalRotation(m_CharacterTargetRot);
        camera.setLocalRotation(m_CameraTargetRot);
    }
    UpdateCursorLock();
}

float MouseLook::PitchOf(Quat q) {
    if (std::abs(q.w) < 1e-6f) q.w = q.w < 0 ? -1e-6f : 1e-6f;
    return 2.0f * std::atan(q.x / q.w) * kRadToDeg;
}

Quat MouseLook::ClampRotationAroundXAxis(Quat q) const {
    if (std::abs(q.w) < 1e-6f) q.w = q.w < 0 ? -1e-6f : 1e-6f;  // exactly upside down
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1;
    float angleX = 2.0f * std::atan(q.x) * kRadToDeg;
    angleX = std::clamp(angleX, MinimumX, MaximumX);
    q.x = std::tan(0.5f * angleX * kDegToRad);
    return q.normalized();
}

void MouseLook::SetCursorLock(bool value) {
    lockCursor = value;
    if (!lockCursor) m_cursorIsLocked = false;
}

// The game runs on touch screens, and the desktop build treats the mouse as
// a finger: there is no cursor to capture and no key releases it, so the
// lock state only stays as it was set.
void MouseLook::UpdateCursorLock() {}

}  // namespace hh::game

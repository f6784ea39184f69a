// The camera motion pieces the movement controller owns: the head bob that
// follows a curve as the player walks, the dip of the view on landing, and
// the field-of-view kick. Plain objects, stepped by their owner.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace hh {
class Camera;
class Transform;
}  // namespace hh

namespace hh::game {

// A smooth curve through (time, value) keys, flat at its first and last key.
class BobCurve {
  public:
    // Pairs of time and value, times increasing.
    std::vector<float> keys{0, 0, 0.5f, 1, 1, 0, 1.5f, -1, 2, 0};
    float evaluate(float t) const;
    float endTime() const { return keys.size() >= 2 ? keys[keys.size() - 2] : 0; }
};

// The head bob: the camera sways sideways and bobs up and down through one
// cycle of the curve per `interval` of travel.
class CurveControlledBob {
  public:
    float HorizontalBobRange = 0.1f;
    float VerticalBobRange = 0.1f;
    BobCurve Bobcurve;
    float VerticaltoHorizontalRatio = 1.0f;

    void Setup(const Transform& camera, float bobBaseInterval);
    // The camera's local position for walking at `speed` for `dt` seconds.
    Vec3 DoHeadBob(float speed, float dt);

  private:
    float cycleX_ = 0, cycleY_ = 0;
    float interval_ = 1;
    Vec3 original_;
    float time_ = 2;
};

// The dip on landing: the offset goes down to BobAmount over BobDuration and
// back over the same time.
class LerpControlledBob {
  public:
    float BobDuration = 0.2f;
    float BobAmount = 0.1f;

    void start() {
        elapsed_ = 0;
        running_ = true;
    }
    void step(float dt);
    float Offset() const { return offset_; }

  private:
    bool running_ = false;
    float elapsed_ = 0;
    float offset_ = 0;
};

// A kick of the field of view when running starts (up) or stops (down).
class FOVKick {
  public:
    float FOVIncrease = 3.0f;  // degrees
    float TimeToIncrease = 1.0f;
    float TimeToDecrease = 1.0f;

    void Setup(const Camera& camera);
    void kickUp() { start(1); }
    void kickDown() { start(-1); }
    void step(Camera& camera, float dt);

  private:
    void start(int direction);
    float original_ = 60;
    float amount_ = 0;  // 0..1 of FOVIncrease
    int direction_ = 0;
};

}  // namespace hh::game

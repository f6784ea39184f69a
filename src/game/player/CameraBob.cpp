/*
 * Works out camera motion frame by frame: a key curve drives the walking bob, while the landing
 * dip and the field-of-view kick run on elapsed time. The bob and the kick add to a base their
 * Setup reads from the camera, so Setup must come before stepping. Only the kick writes to the
 * camera itself.
 */
#include "game/player/CameraBob.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/scene/SceneComponents.h"

namespace hh::game {

float BobCurve::evaluate(float t) const {
    const size_t n = keys.size() / 2;
    if (n == 0) return 0;
    auto time = [&](size_t i) { return keys[i * 2]; };
    auto value = [&](size_t i) { return keys[i * 2 + 1]; };
    if (n == 1 || t <= time(0)) return value(0);
    if (t >= time(n - 1)) return value(n - 1);
    size_t i = 0;
    while (i + 1 < n && time(i + 1) < t) ++i;
    // Cubic Hermite with Catmull-Rom slopes, flat at the ends.
    auto slope = [&](size_t k) {
        if (k == 0 || k == n - 1) return 0.0f;
        float dt = time(k + 1) - time(k - 1);
        // With the default keys, the slope at time 1 is (-1 - 1) / (1.5 - 0.5) = -2.
        return dt > 0 ? (value(k + 1) - value(k - 1)) / dt : 0.0f;
    };
    float t0 = time(i), t1 = time(i + 1), h = t1 - t0;
    if (h <= 0) return value(i + 1);
    float s = (t - t0) / h, s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * value(i) + (s3 - 2 * s2 + s) * h * slope(i) +
           (-2 * s3 + 3 * s2) * value(i + 1) + (s3 - s2) * h * slope(i + 1);
}

void CurveControlledBob::Setup(const Transform& camera, float bobBaseInterval) {
    interval_ = bobBaseInterval > 0 ? bobBaseInterval : 1;
    original_ = camera.localPosition();
    time_ = Bobcurve.endTime();
    cycleX_ = cycleY_ = 0;
}

Vec3 CurveControlledBob::DoHeadBob(float speed, float dt) {
    Vec3 p{original_.x + Bobcurve.evaluate(cycleX_) * HorizontalBobRange,
           original_.y + Bobcurve.evaluate(cycleY_) * VerticalBobRange, original_.z};
    cycleX_ += speed * dt / interval_;
    cycleY_ += speed * dt / interval_ * VerticaltoHorizontalRatio;
    if (time_ > 0) {
        // Subtracting the end time instead of resetting to 0 keeps the overshoot: with an end of
        // 2, 2.03 carries on at 0.03 without a jump.
        if (cycleX_ > time_) cycleX_ -= time_;
        if (cycleY_ > time_) cycleY_ -= time_;
    }
    return p;
}

void LerpControlledBob::step(float dt) {
    if (!running_) return;
    elapsed_ += dt;
    if (BobDuration <= 0 || elapsed_ >= 2 * BobDuration) {
        running_ = false;
        offset_ = 0;
        return;
    }
    // Rises to 1, then falls: with a duration of 0.2, both 0.1 and 0.3 seconds give 0.5.
    float k = elapsed_ < BobDuration ? elapsed_ / BobDuration : 2 - elapsed_ / BobDuration;
    offset_ = BobAmount * k;
}

void FOVKick::Setup(const Camera& camera) {
    original_ = camera.fieldOfView;
    amount_ = 0;
    direction_ = 0;
}

void FOVKick::start(int direction) {
    direction_ = direction;
}

void FOVKick::step(Camera& camera, float dt) {
    if (direction_ == 0) return;
    float time = direction_ > 0 ? TimeToIncrease : TimeToDecrease;
    // Progress carries over when the direction flips, so a kick reversed at 0.4 heads back from
    // there. The clamp lands on exactly 0 or 1, which the stop test below relies on.
    amount_ = std::clamp(amount_ + direction_ * (time > 0 ? dt / time : 1.0f), 0.0f, 1.0f);
    if (amount_ == 0 || amount_ == 1) direction_ = 0;
    camera.fieldOfView = original_ + amount_ * FOVIncrease;
}

}  // namespace hh::game

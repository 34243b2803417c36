// Game time. The time scale may be anything from 0 (frozen) upwards; 0.001 is the game's pause.
#pragma once

#include <cstdint>

namespace rt {

class Clock {
public:
    static constexpr float kPhysicsStep = 0.02f;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);
    // Scaled frame time; inside a physics step it is the step's length, as physics hooks expect.
    float deltaTime() const { return inPhysicsStep_ ? kPhysicsStep : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kPhysicsStep; }
    double time() const { return time_; }          // scaled seconds since the run began
    double realTime() const { return realTime_; }  // real seconds since the run began
    uint64_t frameCount() const { return frameCount_; }

private:
    friend class World;
    float timeScale_ = 1.0f;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double realTime_ = 0;
    uint64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace rt

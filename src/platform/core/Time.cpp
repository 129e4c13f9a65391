/*
 * Answers time queries from the TimeState of the current engine, fetched anew on each call, so a
 * change of engine takes effect at once; SetTimeScale is the one writer here.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace eng {

static TimeState& Now() {
    return Engine::Current().Clock();
}

float Time::DeltaTime() {
    const TimeState& t = Now();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Now().unscaledDeltaTime;
}
float Time::GameTime() {
    return float(Now().gameTime);
}
double Time::GameTimeExact() {
    return Now().gameTime;
}
float Time::RealtimeSinceStartup() {
    return float(Now().realTime);
}
float Time::TimeSinceLevelLoad() {
    // Subtracted as doubles and only then rounded, so a short level time stays precise after hours
    // of play.
    return float(Now().gameTime - Now().levelLoadTime);
}
float Time::TimeScale() {
    return Now().timeScale;
}
void Time::SetTimeScale(float s) {
    Now().timeScale = s < 0 ? 0 : (s > 100 ? 100 : s);
}
float Time::FixedDeltaTime() {
    return Now().fixedDeltaTime;
}
std::int64_t Time::FrameCount() {
    return Now().frameCount;
}

}  // namespace eng

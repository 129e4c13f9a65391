/*
 * Converts lengths and positions from the 960 x 640 design size to the current screen and passes
 * two device queries on. The screen size is asked for on each call, so nothing here goes stale
 * when it changes.
 */
#include "core/Utilss.h"

#include "platform/core/Transform.h"
#include "platform/device/Device.h"

namespace {

float W() {
    return float(eng::Device::ScreenWidth());
}
float H() {
    return float(eng::Device::ScreenHeight());
}

// Each step is its own float statement and rounds there; without -ffast-math the compiler keeps
// float operations in the order written.
float ScaleByWidthOverHeight(float v) {  // v * 640 / 960 * W / H
    // On a 1920 x 1080 screen 96 becomes 64 and then about 113.8; at 960 x 640 the two ratios
    // cancel and v comes back, apart from rounding.
    float r = v * 640.f;
    r = r / 960.f;
    r = r * W();
    r = r / H();
    return r;
}

}  // namespace

float Utilss::getX(float v) {
    float r = v / 960.f;
    // Multiplying by 100 and dividing again cancels on paper but can change the last bit, so both
    // steps stay.
    r = r * 100.f;
    r = r / 100.f;
    r = r * W();
    return r;
}
float Utilss::percX(float v) {
    return getX(v);
}

float Utilss::getY(float v) {
    float r = v / 640.f;
    r = r * 100.f;
    r = r / 100.f;
    r = r * H();
    return r;
}
float Utilss::percY(float v) {
    return getY(v);
}

float Utilss::getMultiResX(float v) {
    return ScaleByWidthOverHeight(v);
}

float Utilss::getMultiResY(float v) {
    float r = v * 960.f;
    r = r / 640.f;
    r = r * H();
    r = r / W();
    return r;
}

float Utilss::getMultiObjPosX(float x) {
    return ScaleByWidthOverHeight(x);
}

eng::Vector3 Utilss::getVector3(const eng::Vector3& v) {
    return {ScaleByWidthOverHeight(v.x), v.y, v.z};
}

float Utilss::getMultiObjectX(const eng::Transform* t) {
    return t ? ScaleByWidthOverHeight(t->LocalScale().x) : 0.f;
}

float Utilss::getMultiObjectY(const eng::Transform* t) {
    if (!t) return 0.f;
    float r = t->LocalScale().y * 960.f;
    r = r / 640.f;
    r = r * W();
    r = r / H();
    return r;
}

void Utilss::makeMultiresObject(eng::Transform* t) {
    // The result is written back in place, so a second call scales again: at 1920 x 1080 x grows
    // by about 1.185 each time.
    if (!t) return;
    eng::Vector3 scale = t->LocalScale();
    scale.x = ScaleByWidthOverHeight(scale.x);
    t->SetLocalScale(scale);
    eng::Vector3 position = t->LocalPosition();
    position.x = ScaleByWidthOverHeight(position.x);
    t->SetLocalPosition(position);
}

bool Utilss::isBackKeyPressed() {
    return eng::Device::BackKeyDown();
}
bool Utilss::isInternetConnected() {
    return eng::Device::InternetReachable();
}

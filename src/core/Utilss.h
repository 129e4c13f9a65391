#pragma once
// Screen-scaling helpers for the 960 x 640 design resolution, and two device tests. W and H are
// the screen's size in pixels as floats. Each formula runs left to right in 32-bit float, one
// rounding per operation, so results match the game's tables bit for bit.
#include "platform/core/Math.h"

namespace eng {
class Transform;
}

class Utilss {
  public:
    static float getX(float v);                             // v / 960 * 100 / 100 * W
    static float percX(float v);                            // same as getX
    static float getY(float v);                             // v / 640 * 100 / 100 * H
    static float percY(float v);                            // same as getY
    static float getMultiResX(float v);                     // v * 640 / 960 * W / H
    static float getMultiResY(float v);                     // v * 960 / 640 * H / W
    static float getMultiObjPosX(float x);                  // x * 640 / 960 * W / H
    static eng::Vector3 getVector3(const eng::Vector3& v);  // (x * 640 / 960 * W / H, y, z)
    // From a transform's local scale; 0 for a missing transform.
    static float getMultiObjectX(const eng::Transform* t);  // scale.x * 640 / 960 * W / H
    static float getMultiObjectY(const eng::Transform* t);  // scale.y * 960 / 640 * W / H
    // Local scale x and local position x each become value * 640 / 960 * W / H; y, z stay.
    static void makeMultiresObject(eng::Transform* t);
    static bool isBackKeyPressed();     // the back key went down this frame
    static bool isInternetConnected();  // the device reaches a network
};

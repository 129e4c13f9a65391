#pragma once
// A view into the scene. Cameras draw in ascending depth; one with a targetTexture draws into
// that named render target (the minimap), which an interface image shows by the same name.
// Camera::Main() is the first enabled camera on an object tagged "MainCamera".
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

namespace eng {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
  public:
    float fieldOfView = 60;      // vertical, degrees, 1..179
    float nearClipPlane = 0.3f;  // metres, > 0
    float farClipPlane = 1000;   // metres, > nearClipPlane; nothing beyond it is drawn
    float depth = 0;             // draw order among cameras, lower first
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};  // used by SolidColor
    Vector4 rect{0, 0, 1, 1};      // viewport x, y, width, height as fractions of the target, 0..1
    std::string targetTexture;     // render target name; empty: the screen
    Vector2 targetSize{256, 256};  // render target pixels, 16..4096
    int cullingMask = -1;          // bit n set: objects on layer n are drawn (0..31); -1 all
    bool orthographic = false;
    float orthographicSize = 100;  // half the view height in metres when orthographic
    bool fog = true;               // draws the scene's fog; a map seen from high above turns it off
    // A camera with a target may draw its picture only every renderInterval frames (1..10)
    // and lay what is on the overlayMask layers (drawn every frame, over the kept picture) on
    // top: a map whose ground changes slowly under a marker that must not stutter.
    int renderInterval = 1;
    int overlayMask = 0;  // bit n set: layer n is drawn every frame over the kept picture

    static void Describe(Schema<Camera>& s);

    static Camera* Main();
    // Every enabled camera of the current engine, in drawing order (depth, then scene order).
    static std::vector<Camera*> AllCameras();

    // Left-handed view (looking along the object's +Z) and a projection for this aspect ratio.
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix(float aspect) const;
    // World point -> viewport fraction (0..1, origin bottom left) and distance along the view.
    Vector3 WorldToViewportPoint(const Vector3& p, float aspect) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;
};

}  // namespace eng

#pragma once
#include "platform/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
  public:
    static void Describe(Schema<CapsuleCollider>& s);
    float Radius() const { return radius_; }
    void SetRadius(float r);
    float Height() const { return height_; }
    void SetHeight(float h);
    int Direction() const { return direction_; }
    void SetDirection(int axis);

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool dynamicBody) const override;
    float Volume(const Vector3& scale) const override;

  private:
    void Scaled(const Vector3& scale, float& radius, float& cylinder) const;

    float radius_ = 0.5f;  // m, > 0
    float height_ = 2.f;   // m, total length including both caps; at least twice the radius
    int direction_ = 1;    // axis of the length: 0 = X, 1 = Y, 2 = Z
};

}  // namespace eng

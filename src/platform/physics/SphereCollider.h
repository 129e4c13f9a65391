#pragma once
#include "platform/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
  public:
    static void Describe(Schema<SphereCollider>& s);
    float Radius() const { return radius_; }
    void SetRadius(float r);

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool dynamicBody) const override;
    float Volume(const Vector3& scale) const override;

  private:
    float radius_ = 0.5f;  // m, > 0; scaled by the largest axis of the object's scale
};

}  // namespace eng

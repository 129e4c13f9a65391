#pragma once
#include "platform/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
  public:
    static void Describe(Schema<BoxCollider>& s);
    const Vector3& Size() const { return size_; }
    void SetSize(const Vector3& size);

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool dynamicBody) const override;
    float Volume(const Vector3& scale) const override;

  private:
    Vector3 size_{1, 1, 1};  // m, full edge lengths in local space, each > 0
};

}  // namespace eng

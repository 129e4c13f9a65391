#pragma once
// A float that stays within 0..1 on every write, scene files included (fill amounts).
// Reads and arithmetic work as on a plain float.
#include "platform/core/TypeInfo.h"

namespace eng {

class UnitFloat {
  public:
    constexpr UnitFloat(float v = 0) : value_(Clamp(v)) {}
    constexpr UnitFloat& operator=(float v) {
        value_ = Clamp(v);
        return *this;
    }
    constexpr UnitFloat& operator+=(float d) { return *this = value_ + d; }
    constexpr UnitFloat& operator-=(float d) { return *this = value_ - d; }
    constexpr operator float() const { return value_; }
    constexpr float Value() const { return value_; }

  private:
    // NaN counts as 0, so a bad computation cannot leave a bar undrawable.
    static constexpr float Clamp(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }
    float value_;
};

template <>
struct Codec<UnitFloat> {
    static constexpr const char* kKind = "float (0..1)";
    static bool Read(const Json& j, UnitFloat& v, FieldReader& r);
    static void Write(const UnitFloat& v, FieldWriter&, Json& out);
    static void Remap(UnitFloat&, const RefMap&) {}
};

}  // namespace eng

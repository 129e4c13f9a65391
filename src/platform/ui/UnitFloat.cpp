/*
 * Reading goes through the float assignment, so an out-of-range number is clamped, and a failed
 * read leaves the target untouched.
 */
#include "platform/ui/UnitFloat.h"

#include "platform/core/Reflection.h"

namespace eng {

bool Codec<UnitFloat>::Read(const Json& j, UnitFloat& v, FieldReader& r) {
    float f = 0;
    if (!ReadFloat(j, f, r)) return false;
    v = f;
    return true;
}

void Codec<UnitFloat>::Write(const UnitFloat& v, FieldWriter&, Json& out) {
    WriteFloat(v.Value(), out);
}

}  // namespace eng

#pragma once
// A required designer reference, read where it is used: SR_REQUIRE(parkingfill) gives the
// target, or null with one warning for the component ("DropPassenger on 'Zone': its required
// reference parkingfill is empty; skipping what needs it") instead of a silent skip every
// frame. The scene load names the same empty field; this says when the game misses it.
// References that may stay empty keep their plain `if (ref)`.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace require_detail {
// Logs once per live component, whichever of its fields is empty first.
void ReportEmpty(const eng::Component& owner, const char* field);
}  // namespace require_detail

template <class T>
T* Require(const eng::Component& owner, const eng::Ref<T>& ref, const char* field) {
    if (T* target = ref.Get()) return target;
    require_detail::ReportEmpty(owner, field);
    return nullptr;
}

// In a component's member function: the member's own name is the field's.
#define SR_REQUIRE(member) Require(*this, member, #member)

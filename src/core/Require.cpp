#include "core/Require.h"

#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace require_detail {

void ReportEmpty(const eng::Component& owner, const char* field) {
    // Keyed by address, checked by handle: a new component at a freed address is told anew.
    static std::unordered_map<const eng::Component*, eng::Ref<eng::Component>> told;
    eng::Ref<eng::Component>& seen = told[&owner];
    if (seen.Get() == &owner) return;
    seen = const_cast<eng::Component*>(&owner);
    eng::Log::Warning(owner.TypeName() + " on '" + owner.gameObject().Name() + "': its required reference " +
                      field + " is empty; skipping what needs it");
}

}  // namespace require_detail

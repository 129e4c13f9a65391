/*
 * Looks the followed object up once at start, then copies its position each frame with the height
 * raised.
 */
#include "vehicle/cameras/followMiniMap.h"

#include "core/Describe.h"
#include "platform/core/Reflection.h"

void followMiniMap::Describe(eng::Schema<followMiniMap>& s) {
    SR_OPTIONAL(s, followMiniMap, target, "found");
    SR_OPTIONAL(s, followMiniMap, player, "found");
}
SR_REGISTER_COMPONENT(followMiniMap)

void followMiniMap::Start() {
    // Replaces any object the scene assigned; when none is tagged, target becomes null and
    // LateUpdate does nothing.
    player = eng::GameObject::FindWithTag("mapfollow");
    target = player ? &player->transform() : nullptr;
}

void followMiniMap::LateUpdate() {
    if (!target) return;
    const eng::Vector3 p = target->Position();
    transform().SetPosition({p.x, p.y + 350, p.z});
}

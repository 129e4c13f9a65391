/*
 * Turns the arrow towards one target each frame. Start picks that target from the played level's
 * entry in Stop, or in Destination if the switch was already asked for; ChangeTargetTransform
 * moves it to Destination later on.
 */
#include "missions/checkpoints/ArrowHandlerScript.h"

#include "core/Describe.h"
#include "core/PlayedLevel.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

void ArrowHandlerScript::Describe(eng::Schema<ArrowHandlerScript>& s) {
    SR_FIELDS(s, ArrowHandlerScript, Stop, Destination);
    SR_OPTIONAL(s, ArrowHandlerScript, arrow, "found");
    SR_OPERATIONS(s, ArrowHandlerScript, ChangeTargetTransform);
}
SR_REGISTER_COMPONENT(ArrowHandlerScript)

eng::Transform* ArrowHandlerScript::EntryOf(const std::vector<eng::Ref<eng::GameObject>>& list,
                                            const char* what, bool& logged) {
    // Level 1 reads element 0. Level 0 would give -1, which turns into a huge size_t and fails the
    // range check just like a level past the end of the list.
    const size_t i = size_t(levelNumber - 1);
    if (i < list.size() && list[i]) return &list[i]->transform();
    if (!logged)
        eng::Log::Warning(std::string("ArrowHandlerScript: no ") + what + " for level " +
                          std::to_string(levelNumber));
    logged = true;
    return nullptr;
}

void ArrowHandlerScript::Start() {
    started_ = true;
    levelNumber = PlayedLevel::Get();
    if (eng::GameObject* tagged = eng::GameObject::FindWithTag("arrow")) arrow = tagged;
    eng::Transform* t = toDestination_ ? EntryOf(Destination, "Destination", loggedDestination_)
                                       : EntryOf(Stop, "Stop", loggedStop_);
    // With no entry the target becomes null, and Update then leaves the arrow's direction alone.
    target = t ? &t->gameObject() : nullptr;
}

void ArrowHandlerScript::Update() {
    if (!target || !arrow) return;
    arrow->transform().LookAt(target->transform().Position());
}

void ArrowHandlerScript::ChangeTargetTransform() {
    toDestination_ = true;
    // Until Start runs, levelNumber is still its default 1, so a lookup here could take another
    // level's destination.
    if (!started_) return;  // our first frame aims at the destination
    eng::Transform* t = EntryOf(Destination, "Destination", loggedDestination_);
    target = t ? &t->gameObject() : nullptr;
}

eng::Transform* ArrowHandlerScript::Target() const {
    return target ? &target->transform() : nullptr;
}

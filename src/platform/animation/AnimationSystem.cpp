/*
 * Steps the registered animations first and the animators after them, each with this frame's delta
 * time. The lists can change while they are walked, so removal only blanks an entry and the end of
 * Update erases the blanks. Registered components that are not active and enabled are skipped but
 * keep their place.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"

namespace eng {

namespace {
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    // A component added twice keeps one entry, so it is not stepped twice in a frame.
    for (auto& r : list)
        if (r.Get() == item) return;
    list.emplace_back(item);
}
template <class T>
void Drop(std::vector<Ref<T>>& list, T* item) {
    // Erasing here would shift later entries under Update's index and make it skip one.
    for (auto& r : list)
        if (r.Get() == item) r = nullptr;
}
template <class T>
void Compact(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}
}  // namespace

void AnimationSystem::Add(Animation* a) {
    AddOnce(animations_, a);
}
void AnimationSystem::Remove(Animation* a) {
    Drop(animations_, a);
}
void AnimationSystem::Add(Animator* a) {
    AddOnce(animators_, a);
}
void AnimationSystem::Remove(Animator* a) {
    Drop(animators_, a);
}

void AnimationSystem::Update() {
    const TimeState& clock = Engine::Current().Clock();
    // Index loops: an animation event may show an object whose animation joins the list.
    for (size_t i = 0; i < animations_.size(); ++i)
        if (Animation* a = animations_[i].Get(); a && a->IsActiveAndEnabled()) a->Step(clock.deltaTime);
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i].Get(); a && a->IsActiveAndEnabled())
            a->Step(a->updateMode == AnimatorUpdateMode::UnscaledTime ? clock.unscaledDeltaTime
                                                                      : clock.deltaTime);
    Compact(animations_);
    Compact(animators_);
}

}  // namespace eng

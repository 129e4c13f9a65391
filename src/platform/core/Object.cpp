/*
 * Gives each Object a slot and a generation in one shared table, which Ref compares to tell
 * whether its target still exists. Construction, copying included, takes a slot, and destruction
 * retires the generation and releases the slot for reuse.
 */
#include "platform/core/Object.h"

namespace eng {

detail::HandleTable& detail::HandleTable::Get() {
    static HandleTable t;
    return t;
}

static void Acquire(std::uint32_t& slot, std::uint32_t& gen) {
    auto& t = detail::HandleTable::Get();
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = std::uint32_t(t.generations.size());
        t.generations.push_back(1);
    }
    gen = t.generations[slot];
}

Object::Object() {
    Acquire(slot_, generation_);
}
Object::Object(const Object&) {
    Acquire(slot_, generation_);
}

Object::~Object() {
    auto& t = detail::HandleTable::Get();
    // The generation must move on before the slot is reused: if slot 3 was at generation 1, its
    // next object gets 2, and old handles holding 1 read as null.
    ++t.generations[slot_];
    t.freeSlots.push_back(slot_);
}

}  // namespace eng

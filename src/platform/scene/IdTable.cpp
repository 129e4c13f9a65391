#include "platform/scene/IdTable.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace eng::scene_detail {

static std::uint32_t HashOf(std::string_view id) {
    const std::size_t h = std::hash<std::string_view>()(id);
    return std::uint32_t(h ^ (h >> 32));
}

// The slot holding id, or the free slot where it would go.
std::size_t IdTable::Probe(std::string_view id, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot s = slots_[i];
        if (s.entry == 0) return i;
        if (s.hash == hash && entries_[s.entry - 1].key == id) return i;
    }
}

void IdTable::Grow() {
    slots_.assign(std::max<std::size_t>(16, slots_.size() * 2), Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (std::uint32_t e = 0; e < entries_.size(); ++e) {
        std::size_t i = entries_[e].hash & mask;
        while (slots_[i].entry != 0) i = (i + 1) & mask;
        slots_[i] = Slot{entries_[e].hash, e + 1};
    }
}

std::pair<const Target*, bool> IdTable::Insert(std::string_view id, Target target) {
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
    const std::uint32_t hash = HashOf(id);
    Slot& s = slots_[Probe(id, hash)];
    if (s.entry != 0) return {&entries_[s.entry - 1].target, false};
    entries_.push_back(Entry{id, target, hash});
    s = Slot{hash, std::uint32_t(entries_.size())};
    return {&entries_.back().target, true};
}

const Target* IdTable::Find(std::string_view id) const {
    if (slots_.empty()) return nullptr;
    const Slot s = slots_[Probe(id, HashOf(id))];
    return s.entry != 0 ? &entries_[s.entry - 1].target : nullptr;
}

const std::vector<std::string>& IdTable::Names() const {
    if (names_.size() == entries_.size()) return names_;
    // Suggestions have always been drawn in a hash map's order, where the first of two equally
    // close ids wins; the same map filled in the same order gives the same order, so a message
    // names the same id it always did.
    std::unordered_map<std::string, Target> ordered;
    for (const Entry& e : entries_) ordered.emplace(e.key, e.target);
    names_.clear();
    names_.reserve(ordered.size());
    for (auto& [k, v] : ordered) names_.push_back(k);
    return names_;
}

}  // namespace eng::scene_detail

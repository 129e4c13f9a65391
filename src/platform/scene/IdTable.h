#pragma once
// The ids of one file instance and what each names, found by name: open addressing over a
// block of small slots (kept at most half full) that lead to the entries, which stay in the
// order they were added. A lookup in a scene of tens of thousands of ids reads one slot and
// one entry, near the entries of its neighbours, instead of walking scattered nodes. Keys are
// views: the text they point into (the parsed files) outlives the table. Internal to the
// scene module.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::scene_detail {

// What an id names: an object, or one of its components.
struct Target {
    int object = -1;
    int component = -1;
};

class IdTable {
  public:
    // Adds the id; when it is taken, keeps the first and returns it with false.
    std::pair<const Target*, bool> Insert(std::string_view id, Target target);
    const Target* Find(std::string_view id) const;
    std::size_t size() const { return entries_.size(); }
    // Every id, for suggestions in messages (made once, on the first message).
    const std::vector<std::string>& Names() const;

  private:
    struct Entry {
        std::string_view key;
        Target target;
        std::uint32_t hash = 0;
    };
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t entry = 0;  // 1 + the entry's index; 0 for a free slot
    };
    void Grow();
    std::size_t Probe(std::string_view id, std::uint32_t hash) const;

    std::vector<Slot> slots_;
    std::vector<Entry> entries_;
    mutable std::vector<std::string> names_;
};

}  // namespace eng::scene_detail

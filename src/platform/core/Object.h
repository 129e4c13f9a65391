#pragma once
// Base of everything a scene holds (objects and components), and the handles that refer to
// them. A handle reads as null once its target is destroyed, so a delayed call or routine that
// outlives its target does nothing instead of touching freed memory.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng {

class Object {
  public:
    Object();
    Object(const Object&);  // a copy is a new object with its own handle slot
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    std::uint32_t Slot() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }

  private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

namespace detail {
// Slot table of live objects; a slot's generation changes when its object goes away.
struct HandleTable {
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> freeSlots;
    static HandleTable& Get();
    bool Alive(std::uint32_t slot, std::uint32_t gen) const {
        return slot < generations.size() && generations[slot] == gen;
    }
};
}  // namespace detail

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        Reset(o.Get());
    }

    T* Get() const { return ptr_ && detail::HandleTable::Get().Alive(slot_, gen_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    void Reset(T* p = nullptr) {
        ptr_ = p;
        if (p) {
            slot_ = static_cast<const Object*>(p)->Slot();
            gen_ = static_cast<const Object*>(p)->Generation();
        }
    }

  private:
    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;
};

}  // namespace eng

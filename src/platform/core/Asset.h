#pragma once
// Named assets (materials, audio clips, animation clips, sprites ...): scene data refers to
// them by name. Each kind has one process-wide table, filled by its module's loader on demand.
//
//   eng::Assets<Material>::SetLoader([](const std::string& name, std::string& error) { ... });
//   eng::AssetRef<Material> sky;   // a field; the scene file says "sky": "DaySkyBox"
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng {

template <class T>
class Assets {
  public:
    using Loader = std::function<std::unique_ptr<T>(const std::string& name, std::string& error)>;

    // The asset of that name, loading it on first use; null when there is none.
    static T* Find(const std::string& name) {
        if (name.empty()) return nullptr;
        auto& s = S();
        if (auto it = s.items.find(name); it != s.items.end()) return it->second.get();
        if (s.failed.count(name) || !s.loader) return nullptr;
        std::string error;
        std::unique_ptr<T> loaded = s.loader(name, error);
        if (!loaded) {
            s.failed[name] = error;
            return nullptr;
        }
        T* raw = loaded.get();
        s.items[name] = std::move(loaded);
        return raw;
    }
    // Why Find failed for this name (empty when it did not).
    static std::string Error(const std::string& name) {
        auto it = S().failed.find(name);
        return it == S().failed.end() ? std::string() : it->second;
    }
    static T* Add(const std::string& name, std::unique_ptr<T> asset) {
        T* raw = asset.get();
        S().items[name] = std::move(asset);
        S().failed.erase(name);
        ++S().generation;
        return raw;
    }
    static void SetLoader(Loader l) {
        S().loader = std::move(l);
        S().failed.clear();
        ++S().generation;
    }
    static void Clear() {
        S().items.clear();
        S().failed.clear();
        ++S().generation;
    }
    // Goes up whenever an asset may have been replaced or freed, or a failed name may now load.
    static std::uint64_t Generation() { return S().generation; }
    static const std::map<std::string, std::unique_ptr<T>>& All() { return S().items; }
    // What scene errors call this kind ("material", "audio clip").
    static inline const char* kindName = "asset";

  private:
    struct State {
        std::map<std::string, std::unique_ptr<T>> items;
        std::map<std::string, std::string> failed;
        Loader loader;
        std::uint64_t generation = 1;
    };
    static State& S() {
        static State s;
        return s;
    }
};

// Remembers what its name led to, so that a component reading its material or clip every frame
// does not look the name up every frame: asked again only when the name or the table changed.
template <class T>
struct AssetRef {
    std::string name;
    AssetRef() = default;
    AssetRef(std::string n) : name(std::move(n)) {}
    T* Get() const {
        if (generation_ != Assets<T>::Generation() || name != foundFor_) {
            found_ = Assets<T>::Find(name);
            foundFor_ = name;
            generation_ = Assets<T>::Generation();
        }
        return found_;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const AssetRef& o) const { return name == o.name; }

  private:
    mutable T* found_ = nullptr;
    mutable std::string foundFor_;
    mutable std::uint64_t generation_ = 0;
};

}  // namespace eng

#pragma once
// Named assets (materials, audio clips, animation clips, sprites ...): scene data refers to
// them by name. Each kind has one process-wide table, filled by its module's loader on demand.
//
//   eng::Assets<Material>::SetLoader([](const std::string& name, std::string& error) { ... });
//   eng::AssetRef<Material> sky;   // a field; the scene file says "sky": "DaySkyBox"
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Reflection.h"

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
        return raw;
    }
    static void SetLoader(Loader l) {
        S().loader = std::move(l);
        S().failed.clear();
    }
    static void Clear() {
        S().items.clear();
        S().failed.clear();
    }
    static const std::map<std::string, std::unique_ptr<T>>& All() { return S().items; }
    // What scene errors call this kind ("material", "audio clip").
    static inline const char* kindName = "asset";

  private:
    struct State {
        std::map<std::string, std::unique_ptr<T>> items;
        std::map<std::string, std::string> failed;
        Loader loader;
    };
    static State& S() {
        static State s;
        return s;
    }
};

template <class T>
struct AssetRef {
    std::string name;
    AssetRef() = default;
    AssetRef(std::string n) : name(std::move(n)) {}
    T* Get() const { return Assets<T>::Find(name); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const AssetRef& o) const { return name == o.name; }
};

// A name, or null for none. An unknown name is a load error.
template <class T>
struct Codec<AssetRef<T>> {
    static constexpr const char* kKind = "asset name";
    static bool Read(const Json& j, AssetRef<T>& ref, FieldReader& r) {
        ref.name.clear();
        if (j.is_null()) return true;
        if (!j.is_string()) {
            r.Error(std::string("expected the name of a ") + Assets<T>::kindName + " or null");
            return false;
        }
        ref.name = j.get<std::string>();
        std::string where = r.path, name = ref.name;
        r.Later([where, name]() -> std::string {
            if (Assets<T>::Find(name)) return {};
            std::string why = Assets<T>::Error(name);
            return where + ": unknown " + Assets<T>::kindName + " '" + name + "'" +
                   (why.empty() ? "" : " (" + why + ")");
        });
        return true;
    }
    static Json Write(const AssetRef<T>& ref, FieldWriter&) {
        return ref.name.empty() ? Json() : Json(ref.name);
    }
    static void Remap(AssetRef<T>&, const RefMap&) {}
};

}  // namespace eng

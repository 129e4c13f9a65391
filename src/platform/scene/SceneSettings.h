#pragma once
// Scene-wide settings: the top-level "settings" object of a scene file holds named blocks
// ("lighting", "sky", ...). A module registers each block once as a record type with its own
// Describe; the loader reads the block into that record (strictly, with references and
// asset names checked like any field) and, when the scene becomes active, hands it to the
// module. A scene without the block hands over a default record, so the previous scene's
// look never leaks into the next one.
//
//   struct Lighting { Color ambient; static void Describe(eng::Schema<Lighting>& s) {...} };
//   static const bool kLighting = eng::SceneSettings::Register<Lighting>(
//       "lighting", [](const Lighting& l) { eng::Engine::Current().Get<Renderer>().Apply(l); });
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace eng {

class SceneSettings {
  public:
    struct Handler {
        std::string key;
        // A fresh default record.
        std::function<std::shared_ptr<void>()> make;
        std::function<bool(void* record, const Json&, FieldReader&)> read;
        std::function<void(const void* record)> apply;
    };

    template <class T>
    static bool Register(std::string key, std::function<void(const T&)> apply) {
        Handler h;
        h.key = std::move(key);
        h.make = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        h.read = [](void* rec, const Json& j, FieldReader& r) {
            return Codec<T>::Read(j, *static_cast<T*>(rec), r);
        };
        h.apply = [apply = std::move(apply)](const void* rec) { apply(*static_cast<const T*>(rec)); };
        Add(std::move(h));
        return true;
    }
    static void Add(Handler h);  // replaces a handler of the same key
    static const Handler* Find(std::string_view key);
    static std::vector<std::string> Keys();
    static void Remove(std::string_view key);

    // The blocks read from one scene file.
    struct Values {
        std::vector<std::pair<std::string, std::shared_ptr<void>>> blocks;
        // Every registered handler gets the scene's block, or a default one.
        void ApplyAll() const;
    };
};

}  // namespace eng

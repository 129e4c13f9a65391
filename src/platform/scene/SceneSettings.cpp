/*
 * Keeps a process-wide table of block handlers, sorted by key, and feeds a scene's records to
 * them. ApplyAll gives each handler its block or a fresh default. A pointer from Find points into
 * the table and dies with Remove of that key.
 */
#include "platform/scene/SceneSettings.h"

#include <map>

namespace eng {

static std::map<std::string, SceneSettings::Handler, std::less<>>& Handlers() {
    static std::map<std::string, SceneSettings::Handler, std::less<>> m;
    return m;
}

void SceneSettings::Add(Handler h) {
    std::string key = h.key;
    Handlers()[key] = std::move(h);
}

const SceneSettings::Handler* SceneSettings::Find(std::string_view key) {
    auto it = Handlers().find(key);
    return it == Handlers().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneSettings::Keys() {
    std::vector<std::string> v;
    for (auto& [k, h] : Handlers()) v.push_back(k);
    return v;
}

void SceneSettings::Remove(std::string_view key) {
    if (auto it = Handlers().find(key); it != Handlers().end()) Handlers().erase(it);
}

void SceneSettings::Values::ApplyAll() const {
    // Copy: a handler may register another.
    std::vector<Handler> handlers;
    for (auto& [k, h] : Handlers()) handlers.push_back(h);
    for (const Handler& h : handlers) {
        // A key found twice in blocks yields the later entry, as the search runs to the end.
        std::shared_ptr<void> value;
        for (auto& [key, v] : blocks)
            if (key == h.key) value = v;
        if (!value) value = h.make();
        h.apply(value.get());
    }
}

}  // namespace eng

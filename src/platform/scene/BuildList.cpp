/*
 * Turns the text of a scene list into an ordered table that resolves a name or alias to a
 * position, and a position back to a name. Load takes text and label from the catalog and hands
 * them to Parse, which gathers faults in the caller's error vector and builds a table only if it
 * added none. The constructor checks names again for lists built directly, but drops a bad entry
 * instead of refusing the list.
 */
#include "platform/scene/BuildList.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/scene/JsonText.h"
#include "platform/scene/SceneCatalog.h"

namespace eng {

// Accepts 1 to 64 ASCII characters; dots and slashes fail, so a name cannot carry a path or an
// extension.
bool BuildList::ValidName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

BuildList::BuildList(std::vector<BuildScene> scenes) {
    for (BuildScene& s : scenes) {
        bool ok = ValidName(s.name) && IndexOf(s.name) < 0;
        // The scene is not in scenes_ yet, so IndexOf cannot see its own name; hence the separate
        // comparison.
        for (auto& a : s.aliases) ok = ok && ValidName(a) && IndexOf(a) < 0 && a != s.name;
        if (!ok) {
            Log::Error("build list: scene '" + s.name +
                       "' dropped: names must be unique letters, digits, _ and -");
            // Later scenes move up: if the second of three is dropped, the third gets index 1.
            continue;
        }
        scenes_.push_back(std::move(s));
    }
}

std::optional<BuildList> BuildList::Parse(std::string_view text, const std::string& label,
                                          std::vector<std::string>& errors) {
    // The vector may already hold the caller's messages, so only growth past this size counts as
    // failure.
    const size_t before = errors.size();
    auto fail = [&](const std::string& what) { errors.push_back(label + ": " + what); };
    Json doc;
    std::string error;
    if (!ParseJsonText(text, doc, error)) {
        fail(error);
        return std::nullopt;
    }
    // The order matters: on a non-const Json, [] would insert a missing key as null.
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        fail("expected an object with a \"scenes\" array");
        return std::nullopt;
    }
    for (auto& [key, value] : doc.items())
        if (key != "scenes") fail("unknown key '" + key + "'");
    std::vector<BuildScene> scenes;
    std::vector<std::string> seen;
    // Names and aliases share seen, so an alias also clashes with another scene's name.
    auto name = [&](const Json& j, const std::string& where, std::string& out) {
        if (!j.is_string() || !ValidName(j.get<std::string>())) {
            fail(where + ": expected a name of letters, digits, _ and -");
            return false;
        }
        out = j.get<std::string>();
        if (std::find(seen.begin(), seen.end(), out) != seen.end()) {
            fail(where + ": '" + out + "' is already in the list");
            return false;
        }
        seen.push_back(out);
        return true;
    };
    const Json& list = doc["scenes"];
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = "scenes[" + std::to_string(i) + "]";
        const Json& e = list[i];
        if (!e.is_object() || !e.contains("name")) {
            fail(where + ": expected {\"name\": ..., \"aliases\": [...]}");
            continue;
        }
        BuildScene scene;
        // An alias repeating its own scene's name is therefore reported at the alias.
        name(e["name"], where + ".name", scene.name);  // first: the keys come sorted
        for (auto& [key, value] : e.items()) {
            if (key == "name") {
                continue;
            } else if (key == "aliases" && value.is_array()) {
                for (size_t a = 0; a < value.size(); ++a)
                    if (std::string alias;
                        name(value[a], where + ".aliases[" + std::to_string(a) + "]", alias))
                        scene.aliases.push_back(alias);
            } else {
                fail(where + ": unknown key '" + key + "' (or not an array of aliases)");
            }
        }
        scenes.push_back(std::move(scene));
    }
    if (errors.size() != before) return std::nullopt;
    return BuildList(std::move(scenes));
}

std::optional<BuildList> BuildList::Load(const SceneCatalog& catalog, std::vector<std::string>& errors) {
    std::string error;
    auto text = catalog.BuildListText(error);
    if (!text) {
        errors.push_back(error);
        return std::nullopt;
    }
    return Parse(text->text, text->label, errors);
}

// Returns the first match in list order, taking linear time.
int BuildList::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) return int(i);
        for (auto& a : scenes_[i].aliases)
            if (a == name) return int(i);
    }
    return -1;
}

const std::string& BuildList::NameAt(int index) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return index >= 0 && index < Count() ? scenes_[size_t(index)].name : none;
}

}  // namespace eng

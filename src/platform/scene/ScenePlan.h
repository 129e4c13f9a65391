#pragma once
// The first half of loading a file: the JSON read into a flat plan of objects with their
// components and field values, prefab instances expanded and their overrides applied, ids
// collected per file instance. Building the objects from the plan is the loader's part.
// Internal to the scene module.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Codec.h"
#include "platform/core/Math.h"
#include "platform/scene/ErrorList.h"
#include "platform/scene/IdTable.h"
#include "platform/scene/JsonTree.h"
#include "platform/scene/SceneCatalog.h"

namespace eng::scene_detail {

inline constexpr int kMaxPrefabDepth = 16;
inline constexpr size_t kMaxObjects = 200000;
inline constexpr size_t kMaxComponents = 1000000;
// Deep enough for any scene, and shallow enough that a written scene stays readable.
inline constexpr int kMaxObjectDepth = 50;

// Names and values point into the parsed files, which the plan's owner keeps.
struct PlanField {
    std::string_view name;
    JsonNode value;
    int scope = 0;  // ids in the value are looked up here
    int file = 0;
};

struct PlanComponent {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    int file = 0;
    std::vector<PlanField> fields;
};

struct PlanObject {
    int parent = -1;
    int depth = 0;  // 0 for a root
    std::vector<int> children;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{0, 0, 0};
    Vector3 rotation{0, 0, 0};  // Euler degrees
    Vector3 scale{1, 1, 1};
    std::string path;     // names from the root, for messages
    int innerScope = -1;  // a prefab instance's root: the scope of the prefab's own ids
    std::vector<PlanComponent> components;
};

// The ids of one file instance: the scene file, or one prefab instance.
struct Scope {
    int file = 0;
    IdTable ids;
    int base = -1;  // a prefab variant's scope falls back to its base prefab's ids
};

enum class FileKind { Scene, Prefab };

class ScenePlan {
  public:
    ScenePlan(const SceneCatalog& catalog, ErrorList& errors) : catalog_(catalog), errors_(errors) {}

    // Reads the main document (label names it in messages). A prefab file read on its own
    // gives its name, so that it cannot contain itself.
    void Read(JsonNode doc, const std::string& label, FileKind kind, const std::string& prefabName = {});

    std::vector<PlanObject> objects;  // parents before their children, siblings in order
    std::vector<int> roots;
    std::vector<Scope> scopes;  // scope 0 is the main file's
    std::vector<std::string> files;
    JsonNode settings;  // the scene's "settings" object
    size_t componentCount = 0;

    // "assets/prefabs/Gate.json (in assets/scenes/GamePlay.json)".
    std::string Label(int file) const;
    void Error(int file, const std::string& where, const std::string& message);
    // True when the file would make more objects or components than a scene may have.
    bool Full() const { return overflow_; }

  private:
    struct Prefab {
        int file = -1;
        std::unique_ptr<JsonTree> doc;  // null when it could not be read
    };
    struct Context {
        int scope = 0;
        int file = 0;
        std::vector<std::string> prefabStack;  // names of the prefabs being expanded, outermost first
    };

    // nameOverride: the instance's name for a prefab's root.
    int ReadObject(JsonNode j, int parent, const std::string& where, Context& cx,
                   const std::string* nameOverride);
    int ReadInstance(JsonNode j, int parent, const std::string& where, Context& cx,
                     const std::string* nameOverride);
    void ReadCommon(JsonNode j, int index, Context& cx);
    // name, tag, layer, active or transform; false for any other key.
    bool ReadProperty(std::string_view key, JsonNode value, int index, Context& cx);
    void ReadTransform(JsonNode j, int index, Context& cx);
    void ReadComponents(JsonNode j, int index, Context& cx);
    using WhereFn = std::function<std::string()>;  // makes the "where" of a message
    void ReadFields(JsonNode j, PlanComponent& pc, const WhereFn& where, Context& cx);
    void ReadChildren(JsonNode j, int index, Context& cx);
    void ReadOverrides(JsonNode j, int root, Context& cx);
    void ApplyOverride(std::string_view key, JsonNode value, int target, const std::string& at, Context& cx);
    void RegisterId(JsonNode id, Target target, Context& cx, const WhereFn& where);
    const Prefab* LoadPrefab(const std::string& name, int file, const std::string& where);
    int NewObject(int parent, Context& cx, const std::string& where);
    void ComputePaths();

    const SceneCatalog& catalog_;
    ErrorList& errors_;
    std::unordered_map<std::string, Prefab> prefabs_;
    bool overflow_ = false;
    bool renamed_ = false;
};

}  // namespace eng::scene_detail

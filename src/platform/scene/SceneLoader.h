#pragma once
// Builds the objects of a scene (or prefab) file as staged objects: they exist with their
// components and designer values but take no part in the running scene until Commit. Work
// goes in steps (parse, plan, a batch of objects per step, references and checks), so a
// background load spreads it over frames. A file with any error is refused as a whole with
// every message, each naming the file, the object path, the component and field, and what
// was expected; nothing it built stays.
//
//   SceneBuild b = SceneLoader::Build(engine, catalog, *catalog.Scene("Splash", error));
//   if (b.ok) { engine.UnloadScene(b.roots); b.settings.ApplyAll(); engine.Commit(b.roots); }
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/SceneCatalog.h"
#include "platform/scene/SceneSettings.h"

namespace eng {

struct SceneBuild {
    bool ok = false;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;  // required references the scene leaves empty
    std::vector<GameObject*> roots;     // staged, in file order; empty when refused
    SceneSettings::Values settings;
};

class SceneLoader {
  public:
    enum class Kind { Scene, Prefab };

    SceneLoader(Engine& engine, const SceneCatalog& catalog);
    ~SceneLoader();  // discards whatever it built and nobody took
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    void Begin(SceneText source, Kind kind = Kind::Scene);
    // One piece of the work: the parse, the plan, up to objectBudget objects, or the
    // references and checks. True once finished, built or refused.
    bool Step(int objectBudget);
    void Finish();

    bool Done() const;
    bool Ok() const;         // finished without errors
    float Progress() const;  // 0..1, 1 once finished
    // Every message (the last line counts those over the cap).
    std::vector<std::string> Errors() const;
    const std::string& Label() const;
    // A scene's required references that it leaves empty, one line each naming the file, the
    // object, the component and the field. They do not refuse the file: the game plays on
    // without what they would do, and `--check-scenes` fails on them. Prefab files alone are
    // not checked, since the scene that instances one fills its references.
    const std::vector<std::string>& Warnings() const;

    // The built scene: the loader lets go of it, the caller commits or destroys it.
    std::vector<GameObject*> TakeRoots();
    SceneSettings::Values TakeSettings();
    // Destroys what was built (a load given up).
    void Discard();

    // All steps at once.
    static SceneBuild Build(Engine& engine, const SceneCatalog& catalog, SceneText source,
                            Kind kind = Kind::Scene);

  private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace eng

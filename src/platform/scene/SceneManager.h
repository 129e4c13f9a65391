#pragma once
// Which scene runs, and switching to another. A switch is requested during the frame and
// takes effect at its end; several requests in one frame give one switch, the last one wins.
// The new scene is built staged first, so a scene that fails to load leaves the running one
// untouched; then the old scene is unloaded (objects marked DontDestroyOnLoad stay, with
// their hierarchy), the new scene's settings are applied and its objects committed.
//
// Only scenes of the build list can be loaded; a name is looked up in it, never made into
// a path. An unknown name or index logs one line and loads nothing. The list is read from the
// assets folder's BuildList.json when the manager starts (a missing or broken file logs why and
// leaves the list empty); SetBuildList replaces it.
//
// The service belongs to the engine that is current when it is first asked for.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/SceneCatalog.h"
#include "platform/scene/SceneLoadOperation.h"
#include "platform/scene/SceneLoader.h"

namespace eng {

class SceneManager : public Service {
  public:
    SceneManager();
    ~SceneManager() override;

    void SetBuildList(BuildList list) { build_ = std::move(list); }
    const BuildList& Build() const { return build_; }
    SceneCatalog& Catalog() { return catalog_; }

    // At the end of this frame.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    // Builds the scene over the next frames (asyncObjectsPerFrame objects a frame) and switches
    // at the end of the frame in which it is ready and allowed. Null when the name or index is
    // not in the build list (nothing starts).
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
    // Loads the running scene again from its file, with its designer values.
    void Restart();
    // Switches now, outside the frame (start-up, tools). False when refused.
    bool LoadSceneNow(std::string_view name);

    const std::string& ActiveSceneName() const { return build_.NameAt(active_); }
    int ActiveSceneIndex() const { return active_; }
    bool SwitchPending() const { return pending_.has_value(); }
    // Messages of the last refused load.
    const std::vector<std::string>& LastErrors() const { return lastErrors_; }

    // Objects a background load builds per frame; 1 or more.
    int asyncObjectsPerFrame = 250;
    // Just before a switch, with the incoming scene's name: the old scene is still there and
    // the new one's objects have not woken yet.
    Event<const std::string&> SceneSwitching;
    // After each switch, with the new scene's name; its objects have had Awake and OnEnable.
    Event<const std::string&> SceneLoaded;

    void Update() override;
    void EndOfFrame() override;
    int Order() const override { return 1000; }  // the switch closes the frame, after other services

  private:
    struct Request {
        int index = -1;
        std::shared_ptr<SceneLoadOperation> op;  // set for a background load
        std::unique_ptr<SceneLoader> loader;
    };

    int Resolve(std::string_view name) const;
    bool CheckIndex(int index) const;
    void Cancel();
    bool BuildAndSwitch(int index);
    void Switch(int index, SceneLoader& loader);
    void Refused(int index, std::vector<std::string> errors);

    Engine* engine_;
    BuildList build_;
    SceneCatalog catalog_;
    int active_ = -1;
    std::optional<Request> pending_;
    std::vector<std::string> lastErrors_;
};

}  // namespace eng

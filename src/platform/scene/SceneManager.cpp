/*
 * Runs scene loads through one pending slot and swaps scenes at the end of a frame. A plain
 * request stores just an index and is built whole in EndOfFrame; a background request also holds a
 * loader, which Update steps until it is done and EndOfFrame then switches to. LoadSceneNow
 * empties the slot and builds at once. A successful build ends in Switch, and a failed read or
 * build ends in Refused, which leaves the active scene as it was.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Log.h"

namespace eng {

namespace {
// A name from outside, fit for a log line.
std::string Shown(std::string_view s) {
    std::string out;
    // The cast keeps UTF-8 bytes from 0x80 up: as a signed char they would be negative, compare
    // below 0x20 and turn into question marks.
    for (char c : s.substr(0, 80)) out += (unsigned char)c < 0x20 || c == 0x7f ? '?' : c;
    if (s.size() > 80) out += "...";
    return out;
}
}  // namespace

SceneManager::SceneManager() : engine_(&Engine::Current()) {
    std::vector<std::string> errors;
    if (auto list = BuildList::Load(catalog_, errors)) {
        build_ = std::move(*list);
        return;
    }
    for (auto& e : errors) Log::Error(e);
    Log::Error("no build list: no scene can be loaded");
}

SceneManager::~SceneManager() = default;

int SceneManager::Resolve(std::string_view name) const {
    int index = build_.IndexOf(name);
    if (index < 0) Log::Error("scene '" + Shown(name) + "' is not in the build list; nothing loaded");
    return index;
}

bool SceneManager::CheckIndex(int index) const {
    if (index >= 0 && index < build_.Count()) return true;
    Log::Error("scene build index " + std::to_string(index) + " is not in the build list; nothing loaded");
    return false;
}

// Marks the operation failed before dropping it, so a caller still holding the shared pointer sees
// that its load will not come. Callers check the index first, so a bad name leaves an earlier
// request standing.
void SceneManager::Cancel() {
    if (!pending_) return;
    if (pending_->op) pending_->op->failed = true;
    pending_.reset();  // the loader discards what it built
}

void SceneManager::LoadScene(std::string_view name) {
    int index = Resolve(name);
    if (index >= 0) LoadScene(index);
}

void SceneManager::LoadScene(int index) {
    if (!CheckIndex(index)) return;
    Cancel();
    pending_ = Request{index, nullptr, nullptr};
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int index = Resolve(name);
    return index >= 0 ? LoadSceneAsync(index) : nullptr;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int index) {
    if (!CheckIndex(index)) return nullptr;
    Cancel();
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = build_.NameAt(index);
    std::string error;
    auto text = catalog_.Scene(op->sceneName, error);
    if (!text) {
        // The caller gets an operation already marked failed here, while an index outside the
        // build list gives null.
        Refused(index, {error});
        op->failed = true;
        return op;
    }
    auto loader = std::make_unique<SceneLoader>(*engine_, catalog_);
    loader->Begin(std::move(*text));
    pending_ = Request{index, op, std::move(loader)};
    return op;
}

void SceneManager::Restart() {
    if (active_ < 0) {
        Log::Warning("scene restart: no scene is running");
        return;
    }
    LoadScene(active_);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    int index = Resolve(name);
    if (index < 0) return false;
    Cancel();
    return BuildAndSwitch(index);
}

void SceneManager::Update() {
    if (!pending_ || !pending_->loader || pending_->loader->Done()) return;
    SceneLoader& loader = *pending_->loader;
    loader.Step(std::max(1, asyncObjectsPerFrame));
    pending_->op->progress = loader.Progress();
    if (loader.Done() && !loader.Ok()) {
        pending_->op->failed = true;
        // Index and errors are taken out first, since the reset destroys the loader that the
        // reference points to.
        int index = pending_->index;
        std::vector<std::string> errors = loader.Errors();
        pending_.reset();
        Refused(index, std::move(errors));
    }
}

void SceneManager::EndOfFrame() {
    if (!pending_) return;
    if (pending_->loader) {
        // Ok is false until the build has finished, so a half-built scene waits here too. The
        // request stays in the slot and is looked at again next frame.
        if (!pending_->loader->Ok() || !pending_->op->allowSceneActivation) return;
        Request r = std::move(*pending_);
        pending_.reset();  // requests made while switching are for the next frame
        Switch(r.index, *r.loader);
        r.op->progress = 1;
        r.op->isDone = true;
        return;
    }
    int index = pending_->index;
    pending_.reset();
    BuildAndSwitch(index);
}

bool SceneManager::BuildAndSwitch(int index) {
    const std::string& name = build_.NameAt(index);
    std::string error;
    auto text = catalog_.Scene(name, error);
    if (!text) {
        Refused(index, {error});
        return false;
    }
    SceneLoader loader(*engine_, catalog_);
    loader.Begin(std::move(*text));
    loader.Finish();
    if (!loader.Ok()) {
        Refused(index, loader.Errors());
        return false;
    }
    Switch(index, loader);
    return true;
}

// Roots are taken out first, so the loader lets go of them and its destructor cannot discard them.
// active_ changes before the settings and Commit, so code woken by Commit already sees the new
// scene as active.
void SceneManager::Switch(int index, SceneLoader& loader) {
    std::vector<GameObject*> roots = loader.TakeRoots();
    SceneSettings::Values settings = loader.TakeSettings();
    SceneSwitching.Raise(build_.NameAt(index));
    engine_->UnloadScene(roots);
    active_ = index;
    lastErrors_.clear();
    settings.ApplyAll();
    engine_->Commit(roots);
    const std::string name = build_.NameAt(index);
    for (const std::string& w : loader.Warnings()) Log::Warning(w);
    Log::Info("scene '" + name + "' loaded");
    SceneLoaded.Raise(name);
}

void SceneManager::Refused(int index, std::vector<std::string> errors) {
    const std::string& name = build_.NameAt(index);
    for (auto& e : errors) Log::Error(e);
    std::string running = active_ >= 0 ? "'" + ActiveSceneName() + "' goes on" : "no scene is running";
    Log::Error("scene '" + name + "' not loaded (" + std::to_string(errors.size()) + " error" +
               (errors.size() == 1 ? "" : "s") + "); " + running);
    // The messages stay until the next refusal or successful switch.
    lastErrors_ = std::move(errors);
}

}  // namespace eng

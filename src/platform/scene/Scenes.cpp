/*
 * Forwards static calls to the scene manager of the current engine, by name or by build index. The
 * manager is looked up at each call and never cached, so a change of the current engine takes
 * effect at once.
 */
#include "platform/scene/Scenes.h"

#include "platform/scene/SceneManager.h"

namespace eng {

static SceneManager& Manager() {
    return Engine::Current().Get<SceneManager>();
}

void Scenes::Load(std::string_view name) {
    Manager().LoadScene(name);
}
void Scenes::Load(int buildIndex) {
    Manager().LoadScene(buildIndex);
}
std::shared_ptr<SceneLoadOperation> Scenes::LoadAsync(std::string_view name) {
    return Manager().LoadSceneAsync(name);
}
std::shared_ptr<SceneLoadOperation> Scenes::LoadAsync(int buildIndex) {
    return Manager().LoadSceneAsync(buildIndex);
}
void Scenes::Restart() {
    Manager().Restart();
}
const std::string& Scenes::ActiveName() {
    return Manager().ActiveSceneName();
}
int Scenes::ActiveIndex() {
    return Manager().ActiveSceneIndex();
}

}  // namespace eng

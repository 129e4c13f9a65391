/*
 * Builds each listed scene or prefab inside one throwaway engine, destroys what it built, and
 * passes the loader's messages to the output stream. One running tally of bad inputs decides both
 * the summary line and the exit code.
 */
#include "app/CheckScenes.h"

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/SceneLoader.h"

namespace app {

namespace fs = std::filesystem;

int CheckScenes(const std::vector<std::string>& named, const std::string& assetsDir, std::ostream& out) {
    eng::Engine engine;
    eng::SceneCatalog catalog(assetsDir);
    std::vector<std::string> files = named;
    if (files.empty()) {
        std::error_code ec;
        // The error_code overload reports a path it cannot query as false instead of throwing, so
        // that case also ends in this message.
        if (!fs::is_directory(assetsDir, ec)) {
            out << "check-scenes: no assets folder at " << assetsDir << "\n";
            return 1;
        }
        files = catalog.SceneFiles();
        for (auto& p : catalog.PrefabFiles()) files.push_back(p);
    }
    // Counts inputs, not messages: a file with three errors adds one, and a build list that fails
    // to load adds one of its own.
    int bad = 0;
    if (named.empty()) {
        std::vector<std::string> errors;
        if (auto build = eng::BuildList::Load(catalog, errors)) {
            for (auto& s : build->Scenes())
                if (!catalog.HasScene(s.name))
                    out << "note: build list scene '" << s.name << "' has no file yet\n";
        } else {
            for (auto& e : errors) out << e << "\n";
            ++bad;
        }
    }
    for (const std::string& path : files) {
        std::string error;
        auto text = eng::SceneCatalog::ReadFile(path, error);
        if (!text) {
            out << error << "\n";
            ++bad;
            continue;
        }
        // Only the immediate parent folder counts: prefabs/a is a prefab, prefabs/old/a is built
        // as a scene.
        const bool prefab = fs::path(path).parent_path().filename() == "prefabs";
        eng::SceneBuild b =
            eng::SceneLoader::Build(engine, catalog, {path, std::move(*text)},
                                    prefab ? eng::SceneLoader::Kind::Prefab : eng::SceneLoader::Kind::Scene);
        // Runs even after a failed build, so leftover roots do not pile up in the engine shared by
        // the later files.
        for (eng::GameObject* g : b.roots) engine.DestroyImmediate(g);
        for (auto& e : b.errors) out << e << "\n";
        for (auto& w : b.warnings) out << w << "\n";
        // A warning alone fails the file, even when the build itself is ok.
        if (!b.ok || !b.warnings.empty()) ++bad;
    }
    out << "check-scenes: " << files.size() << " file" << (files.size() == 1 ? "" : "s") << " checked, ";
    if (bad == 0)
        out << "all sound\n";
    else
        out << bad << " with errors\n";
    return bad == 0 ? 0 : 1;
}

}  // namespace app

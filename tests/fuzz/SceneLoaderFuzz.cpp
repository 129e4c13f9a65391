// Fuzz entry point of the scene loader. The input is a scene file, optionally followed by
// prefab files, each after a NUL byte (named "p1", "p2", ...). Whatever the bytes, the loader
// must return, and a scene it accepts must load again from what the writer makes of it.
#include "fuzz/SceneLoaderFuzz.h"

#include <climits>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Binding.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneWriter.h"

namespace {

enum class FuzzMood { Calm, Wild };

// A record nested in the probe's list, itself holding a list and an object reference, so the
// loader has to go down more than one level.
struct FuzzRecord {
    int count = 0;
    std::vector<float> weights;
    eng::Ref<eng::GameObject> target;
    static void Describe(eng::Schema<FuzzRecord>& s) {
        s.Field("count", &FuzzRecord::count)
            .Field("weights", &FuzzRecord::weights)
            .Field("target", &FuzzRecord::target);
    }
};

// One field of every kind the loader reads.
class FuzzProbe : public eng::Behaviour {
  public:
    bool flag = false;
    int number = 0;
    float amount = 0;
    std::string text;
    FuzzMood mood = FuzzMood::Calm;
    eng::Vector2 v2{0, 0};
    eng::Vector3 v3{0, 0, 0};
    eng::Vector4 v4{0, 0, 0, 0};
    eng::Quaternion turn{1, 0, 0, 0};
    eng::Color tint;
    eng::Ref<eng::GameObject> object;
    eng::Ref<eng::Transform> place;
    // A reference to the probe's own type lets an input make probes point at each other or at
    // themselves.
    eng::Ref<FuzzProbe> other;
    std::vector<eng::Ref<eng::GameObject>> objects;
    std::vector<FuzzRecord> records;
    std::vector<eng::Binding> onPing;

    // Targets for bindings, one without an argument and one taking an int; the bodies are empty
    // because only loading and calling them matters.
    void Ping() {}
    void Take(int) {}
    // A new member has to be listed here as well, under the name scene files use for it.
    static void Describe(eng::Schema<FuzzProbe>& s) {
        s.Field("flag", &FuzzProbe::flag)
            .Field("number", &FuzzProbe::number)
            .Field("amount", &FuzzProbe::amount)
            .Field("text", &FuzzProbe::text)
            .Field("mood", &FuzzProbe::mood)
            .Field("v2", &FuzzProbe::v2)
            .Field("v3", &FuzzProbe::v3)
            .Field("v4", &FuzzProbe::v4)
            .Field("turn", &FuzzProbe::turn)
            .Field("tint", &FuzzProbe::tint)
            .Field("object", &FuzzProbe::object)
            .Field("place", &FuzzProbe::place)
            .Field("other", &FuzzProbe::other)
            .Field("objects", &FuzzProbe::objects)
            .Field("records", &FuzzProbe::records)
            .Field("onPing", &FuzzProbe::onPing)
            .Operation("Ping", &FuzzProbe::Ping)
            .Operation("Take", &FuzzProbe::Take);
    }
};
SR_REGISTER_COMPONENT(FuzzProbe)
[[maybe_unused]] const bool kMoods =
    eng::RegisterEnum<FuzzMood>({{"Calm", FuzzMood::Calm}, {"Wild", FuzzMood::Wild}});

}  // namespace

// Splits the input, loads the scene in steps, writes it out and loads that again, then runs one
// frame of the first copy. A refused scene returns false with its messages; a broken promise of
// the loader or writer aborts the process, which a fuzzer records as a crash.
bool LoadFuzzInput(const std::uint8_t* data, std::size_t size, std::vector<std::string>& errors) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    size_t start = 0;
    // At most eight parts are cut off here and the rest becomes the last one, later NULs included,
    // so there are never more than eight prefabs. "A", NUL, "B", NUL, "C" gives scene A with p1 =
    // B and p2 = C; input without a NUL is a scene alone.
    for (size_t nul; parts.size() < 8 && (nul = input.find('\0', start)) != std::string::npos;
         start = nul + 1)
        parts.push_back(input.substr(start, nul - start));
    parts.push_back(input.substr(start));

    eng::Engine engine;
    eng::SceneCatalog catalog("/nonexistent-assets");
    for (size_t i = 1; i < parts.size(); ++i) catalog.AddPrefab("p" + std::to_string(i), parts[i]);

    // Small steps, as a background load takes them.
    eng::SceneLoader loader(engine, catalog);
    loader.Begin({"fuzz.json", parts[0]});
    // Step returns true once loading has ended, in success or refusal. The loop has no limit, so a
    // loader that never ends shows up as a hang.
    while (!loader.Step(3)) {
    }
    errors = loader.Errors();
    if (!loader.Ok()) {
        if (errors.empty() || engine.ObjectCount() != 0)
            std::abort();  // refused without a word, or left objects
        return false;
    }
    std::vector<eng::GameObject*> roots = loader.TakeRoots();

    eng::SceneWriter writer;
    // Strings from the input may hold invalid UTF-8, on which dump throws by default; the replace
    // handler substitutes those bytes instead.
    std::string written = writer.WriteScene(roots).dump(-1, ' ', false, eng::Json::error_handler_t::replace);
    eng::SceneBuild again = eng::SceneLoader::Build(engine, catalog, {"written.json", written});
    if (!again.ok) std::abort();  // the writer and the loader disagree
    // The second copy was only a check. It goes before the commit, so that the frame below runs
    // the first copy alone.
    for (eng::GameObject* g : again.roots) engine.DestroyImmediate(g);

    engine.Commit(roots);
    engine.Frame(0.02f);
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initialiser runs once per process, so the log level is set on the first input only.
    static const bool quiet = [] {
        eng::Log::SetConsoleLevel(eng::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    std::vector<std::string> errors;
    LoadFuzzInput(data, size, errors);
    return 0;
}

// Switching scenes: at the end of the frame, one switch per frame, build-list names only,
// background loads with a held switch, survivors, restart, and refused scenes.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneTestComponents.h"
#include "platform/scene/Scenes.h"

using namespace eng;

namespace {

// Requests scene loads from its Update, once; records what LateUpdate of that frame sees.
class ScnRequester : public Behaviour {
  public:
    // Filled by Request after AddComponent, so the names are in place before the first Update
    // runs.
    std::vector<std::string> scenes;
    // Static, because the component is destroyed with its scene at the switch and the test reads
    // the value afterwards.
    static inline std::string seenInLateUpdate;
    void Update() override {
        // The loads are issued in list order within one Update, so two names give two requests in
        // the same frame. Clearing the list afterwards keeps a later frame from asking again.
        for (auto& s : scenes) Scenes::Load(s);
        scenes.clear();
    }
    void LateUpdate() override { seenInLateUpdate = Scenes::ActiveName(); }
    static void Describe(Schema<ScnRequester>& s) { s.Field("scenes", &ScnRequester::scenes); }
};
SR_REGISTER_COMPONENT(ScnRequester)

struct ScnLighting {
    // These defaults are what a scene without the block gets: grey 0.5 with alpha 1, and no fog.
    // The settings test checks for exactly these values.
    Color ambient{0.5f, 0.5f, 0.5f, 1};
    float fog = 0;
    Ref<GameObject> sun;
    static void Describe(Schema<ScnLighting>& s) {
        s.Field("ambient", &ScnLighting::ambient)
            .Field("fog", &ScnLighting::fog)
            .Field("sun", &ScnLighting::sun);
    }
};
// Copy of the last settings applied, with a count beside it. Both outlive a single test, so
// compare the count with an earlier reading, not with a fixed number.
ScnLighting g_lastLighting;
int g_lightingApplied = 0;
// The initialiser runs during static initialisation, so the block name is known before a test
// loads a scene.
[[maybe_unused]] const bool kLighting =
    SceneSettings::Register<ScnLighting>("testLighting", [](const ScnLighting& l) {
        g_lastLighting = l;
        ++g_lightingApplied;
    });

// Returns the JSON for one object with a ScnJournal component. Journal("MenuRoot", "menu") yields
// an object named MenuRoot whose label is menu, logged as "menu.Awake" and so on. The strings are
// pasted in unescaped, so they must not contain quotes or backslashes.
std::string Journal(const std::string& object, const std::string& label) {
    return R"({"name": ")" + object + R"(", "components": [{"type": "ScnJournal", "fields": {"label": ")" +
           label + R"("}}]})";
}

class SceneManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The call list is static and shared between tests, so entries from an earlier test must
        // go first.
        ScnJournal::Calls().clear();
        // Position gives the scene index: Splash is 0, MainMenu 1, GamePlay 2. The inner list
        // holds aliases, so "Gameplay" also leads to GamePlay.
        sm.SetBuildList(BuildList({{"Splash", {}},
                                   {"MainMenu", {}},
                                   {"GamePlay", {"Gameplay"}},
                                   {"Broken", {}},
                                   {"Big", {}},
                                   {"Lit", {}}}));
        // The folder does not exist, so scenes can come only from the texts added below.
        sm.Catalog().SetAssetsDir("/nonexistent-assets");
        sm.Catalog().AddScene("Splash", R"({"objects": [)" + Journal("SplashRoot", "splash") + "]}");
        sm.Catalog().AddScene("MainMenu", R"({"objects": [)" + Journal("MenuRoot", "menu") + "]}");
        sm.Catalog().AddScene(
            "GamePlay",
            R"({"objects": [)" + Journal("Level", "level") +
                R"(, {"name": "Gate", "components": [{"type": "ScnDoor", "fields": {"code": 3}}]}]})");
        sm.Catalog().AddScene("Broken",
                              R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})");
        // Builds 100 objects, B0 to B99, enough to spread a background load over several frames.
        // The comma is left out only before the first.
        std::string big = R"({"objects": [)";
        for (int i = 0; i < 100; ++i)
            big += std::string(i ? "," : "") + R"({"name": "B)" + std::to_string(i) + R"("})";
        sm.Catalog().AddScene("Big", big + "]}");
        sm.Catalog().AddScene("Lit", R"({"objects": [{"id": "sun", "name": "Sun"}],
            "settings": {"testLighting": {"ambient": [0.1, 0.2, 0.3], "fog": 0.5, "sun": "sun"}}})");
        // Loads without running a frame, so Splash has been woken and enabled but not started.
        // Clearing the calls drops those entries, which is why later lists begin with
        // "splash.Start".
        ASSERT_TRUE(sm.LoadSceneNow("Splash"));
        ScnJournal::Calls().clear();
    }
    // Hands over the calls made since the last take and empties the list, so successive checks do
    // not see the same entries twice.
    std::vector<std::string> TakeCalls() {
        auto v = ScnJournal::Calls();
        ScnJournal::Calls().clear();
        return v;
    }
    // Only places the requester in the running scene; the loads themselves are asked for in the
    // Update of the next frame. The object belongs to that scene and goes with it at the switch.
    void Request(std::vector<std::string> scenes) {
        GameObject* g = e.CreateObject("Requester");
        g->AddComponent<ScnRequester>()->scenes = std::move(scenes);
    }

    Engine e;
    // Initialised from e, so it must stay declared after it.
    SceneManager& sm = e.Get<SceneManager>();
};

using Calls = std::vector<std::string>;

TEST_F(SceneManagerTest, TheSwitchTakesEffectAtTheEndOfTheFrame) {
    int loaded = 0;
    sm.SceneLoaded.Subscribe([&](const std::string& name) {
        ++loaded;
        EXPECT_EQ(name, "MainMenu");
    });
    Request({"MainMenu"});
    e.Frame(0.02f);
    // LateUpdate ran after the request was made in Update, yet still saw the old scene as active.
    EXPECT_EQ(ScnRequester::seenInLateUpdate, "Splash") << "the switch came before the end of the frame";
    EXPECT_EQ(sm.ActiveSceneName(), "MainMenu");
    // The old scene is disabled and destroyed before the new one wakes. The new scene's Start is
    // absent here and comes in the next frame.
    EXPECT_EQ(TakeCalls(),
              (Calls{"splash.Start", "splash.OnDisable", "splash.OnDestroy", "menu.Awake", "menu.OnEnable"}));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(e.Find("SplashRoot"), nullptr);
    EXPECT_EQ(e.Find("Requester"), nullptr);
    e.Frame(0.02f);
    EXPECT_EQ(TakeCalls(), (Calls{"menu.Start"}));
}

TEST_F(SceneManagerTest, SeveralRequestsInOneFrameMakeOneSwitchAndTheLastWins) {
    int loaded = 0;
    sm.SceneLoaded.Subscribe([&](const std::string&) { ++loaded; });
    // These names are loaded during e.Frame, so the direct call for Big below is actually the
    // first request made. MainMenu is asked for last.
    Request({"Gameplay", "MainMenu"});
    sm.LoadSceneAsync("Big");  // replaced by the next request as well
    Request({"MainMenu"});
    e.Frame(0.02f);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(sm.ActiveSceneName(), "MainMenu");
    EXPECT_EQ(TakeCalls(),
              (Calls{"splash.Start", "splash.OnDisable", "splash.OnDestroy", "menu.Awake", "menu.OnEnable"}));
    EXPECT_EQ(e.Find("B0"), nullptr);
}

TEST_F(SceneManagerTest, ScenesLoadByIndexAndByAlias) {
    sm.LoadScene(1);
    e.Frame(0.02f);
    EXPECT_EQ(sm.ActiveSceneName(), "MainMenu");
    EXPECT_EQ(sm.ActiveSceneIndex(), 1);
    // Asked for by alias, but the active name and index are those of the list entry.
    sm.LoadScene("Gameplay");
    e.Frame(0.02f);
    EXPECT_EQ(sm.ActiveSceneName(), "GamePlay");
    EXPECT_EQ(sm.ActiveSceneIndex(), 2);
    EXPECT_TRUE(e.Find("Level"));
}

TEST_F(SceneManagerTest, OnlyBuildListNamesLoadWhateverIsOnDisk) {
    // Real files: the list's scene, a scene file outside the list, and files beside the folder.
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("sr-scenes-" + std::to_string(::getpid()));
    fs::create_directories(dir / "assets/scenes");
    auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
    const std::string scene = R"({"objects": [{"name": "Loaded"}]})";
    write(dir / "assets/scenes/MainMenu.json", scene);
    write(dir / "assets/scenes/Secret.json", scene);
    write(dir / "assets/x.json", scene);
    write(dir / "x.json", scene);
    SceneManager& disk = sm;
    disk.SetBuildList(BuildList({{"Splash", {}}, {"MainMenu", {}}}));
    // The new catalog takes the place of the one SetUp filled, so MainMenu must now come from
    // disk, where its object is called Loaded. Splash is already running and is not affected.
    disk.Catalog() = SceneCatalog((dir / "assets").string());

    // Several of these would reach a real file: from assets/scenes, "../x" leads to assets/x.json
    // and "../../x" to x.json, while Secret lies in the folder itself. The refusal therefore has
    // to come from the list, not from a missing file. Case and a trailing newline count as
    // differences too.
    for (const char* bad : {"../x", "../../x", "/etc/passwd", "a/b", "scenes/MainMenu", "MainMenu.json",
                            "mainmenu", "", "Secret", "MainMenu\n", "..", "."}) {
        SCOPED_TRACE(bad);
        LogCapture log;
        disk.LoadScene(bad);
        EXPECT_EQ(disk.LoadSceneAsync(bad), nullptr);
        e.Frame(0.02f);
        EXPECT_EQ(disk.ActiveSceneName(), "Splash");
        EXPECT_EQ(e.Find("Loaded"), nullptr);
        // ASSERT rather than EXPECT, because the next check indexes the first line.
        ASSERT_EQ(log.Lines().size(), 2u);  // one line per request
        EXPECT_NE(log.Lines()[0].find("is not in the build list; nothing loaded"), std::string::npos)
            << log.Lines()[0];
    }
    // The list now has two entries, so 2 is the first index past its end.
    for (int index : {-1, 2, 1000}) {
        LogCapture log;
        disk.LoadScene(index);
        e.Frame(0.02f);
        EXPECT_EQ(disk.ActiveSceneName(), "Splash");
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    // The list's own name loads from its file.
    disk.LoadScene("MainMenu");
    e.Frame(0.02f);
    EXPECT_EQ(disk.ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(e.Find("Loaded"));
    fs::remove_all(dir);
}

TEST_F(SceneManagerTest, ABackgroundLoadReportsProgressAndWaitsToBeAllowed) {
    // At 10 objects a frame the 100 objects of Big need about ten frames, well within the 40 run
    // below.
    sm.asyncObjectsPerFrame = 10;
    auto op = sm.LoadSceneAsync("Big");
    ASSERT_TRUE(op);
    // Has to be set before the frames run, or the switch would happen as soon as the build
    // finished.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int frame = 0; frame < 40; ++frame) {
        e.Frame(0.02f);
        progress.push_back(op->progress);
        EXPECT_TRUE(e.Find("SplashRoot")) << "the running scene goes on while the next one builds";
    }
    EXPECT_GT(std::count_if(progress.begin(), progress.end(), [](float p) { return p > 0 && p < 1; }), 5)
        << "the build is spread over frames";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Fully built but held: progress is 1 while isDone stays false, and the new objects cannot be
    // found yet.
    EXPECT_EQ(op->progress, 1.f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(sm.ActiveSceneName(), "Splash");
    EXPECT_EQ(e.Find("B0"), nullptr);

    op->allowSceneActivation = true;
    e.Frame(0.02f);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(sm.ActiveSceneName(), "Big");
    EXPECT_TRUE(e.Find("B99"));
    EXPECT_EQ(e.Find("SplashRoot"), nullptr);
}

TEST_F(SceneManagerTest, ABrokenSceneLeavesTheRunningOneUntouched) {
    // The pointer and the object count are kept to show that the scene was neither rebuilt nor
    // added to by the failed loads.
    GameObject* running = e.Find("SplashRoot");
    ASSERT_TRUE(running);
    size_t objects = e.ObjectCount();
    {
        LogCapture log;
        sm.LoadScene("Broken");
        e.Frame(0.02f);
        EXPECT_TRUE(log.Contains("scene 'Broken' not loaded (1 error); 'Splash' goes on"));
        EXPECT_TRUE(log.Contains("scenes/Broken.json: X: NoSuchThing: unknown component type"));
    }
    EXPECT_EQ(sm.ActiveSceneName(), "Splash");
    EXPECT_EQ(e.Find("SplashRoot"), running);
    EXPECT_EQ(e.ObjectCount(), objects);
    ASSERT_EQ(sm.LastErrors().size(), 1u);

    auto op = sm.LoadSceneAsync("Broken");
    for (int i = 0; i < 10; ++i) e.Frame(0.02f);
    // A failed background load never sets isDone, so code that waits must look at failed as well.
    EXPECT_TRUE(op->failed);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(e.Find("SplashRoot"), running);
    EXPECT_EQ(e.ObjectCount(), objects);
    EXPECT_EQ(TakeCalls(), (Calls{"splash.Start"})) << "the running scene was disturbed";
}

// An empty required reference does not stop a scene: it loads and says so once per load,
// straight away or in the background.
TEST_F(SceneManagerTest, AnEmptyRequiredReferenceIsLoggedOnceAndTheSceneStillLoads) {
    // Replaces the text of a name already in the build list; a new name would be refused.
    sm.Catalog().AddScene("Lit", R"({"objects": [{"name": "Probe", "components": [{"type": "ScnProbe"}]}]})");
    const std::string line = "scenes/Lit.json: Probe: ScnProbe.door: required reference is empty";
    auto told = [&](const LogCapture& log) {
        return std::count_if(log.Lines().begin(), log.Lines().end(),
                             [&](const std::string& l) { return l.find(line) != std::string::npos; });
    };
    {
        LogCapture log;
        sm.LoadScene("Lit");
        // Several frames, so that a message repeated every frame would raise the count above one.
        for (int i = 0; i < 3; ++i) e.Frame(0.02f);
        EXPECT_EQ(sm.ActiveSceneName(), "Lit");
        EXPECT_EQ(told(log), 1);
    }
    LogCapture log;
    auto op = sm.LoadSceneAsync("Lit");
    for (int i = 0; i < 10 && !op->isDone; ++i) e.Frame(0.02f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(told(log), 1);
}

TEST_F(SceneManagerTest, AnImmediateRequestReplacesABackgroundLoad) {
    sm.asyncObjectsPerFrame = 10;
    auto op = sm.LoadSceneAsync("Big");
    e.Frame(0.02f);
    e.Frame(0.02f);
    e.Frame(0.02f);
    sm.LoadScene("MainMenu");
    // The operation is marked failed by the LoadScene call itself, before another frame runs.
    EXPECT_TRUE(op->failed);
    e.Frame(0.02f);
    EXPECT_EQ(sm.ActiveSceneName(), "MainMenu");
    EXPECT_EQ(e.Find("B0"), nullptr);
    // MainMenu holds one object, MenuRoot, so a higher count would mean partly built objects of
    // Big remained.
    EXPECT_EQ(e.ObjectCount(), 1u) << "the background load's objects were left behind";
}

TEST_F(SceneManagerTest, MarkedObjectsSurviveWithTheirHierarchy) {
    GameObject* consent = e.CreateObject("Consent");
    GameObject* dialog = e.CreateObject("Dialog");
    dialog->transform().SetParent(&consent->transform());
    // Only the parent is marked; Dialog survives two switches as its child.
    e.DontDestroyOnLoad(consent);
    sm.LoadScene("MainMenu");
    e.Frame(0.02f);
    sm.LoadScene("GamePlay");
    e.Frame(0.02f);
    EXPECT_EQ(e.Find("Consent/Dialog"), dialog);
    EXPECT_EQ(e.Find("MenuRoot"), nullptr);
}

TEST_F(SceneManagerTest, RestartReloadsTheDesignerValues) {
    sm.LoadScene("GamePlay");
    e.Frame(0.02f);
    auto* door = e.Find("Gate")->GetComponent<ScnDoor>();
    door->code = 99;
    // The Ref turns false once its door is destroyed. The raw pointer must not be used after the
    // restart frame.
    Ref<ScnDoor> old(door);
    sm.Restart();
    e.Frame(0.02f);
    EXPECT_FALSE(old);
    EXPECT_EQ(sm.ActiveSceneName(), "GamePlay");
    EXPECT_EQ(e.Find("Gate")->GetComponent<ScnDoor>()->code, 3);
}

TEST_F(SceneManagerTest, SettingsBlocksApplyWhenTheSceneBecomesActive) {
    sm.LoadScene("Lit");
    e.Frame(0.02f);
    // The scene gives three numbers for the colour, and alpha comes out as 1.
    EXPECT_EQ(g_lastLighting.ambient, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(g_lastLighting.fog, 0.5f);
    // The reference is matched by the object's id "sun", not by its name "Sun".
    EXPECT_EQ(g_lastLighting.sun.Get(), e.Find("Sun"));
    // A scene without the block resets it.
    int before = g_lightingApplied;
    sm.LoadScene("MainMenu");
    e.Frame(0.02f);
    EXPECT_EQ(g_lightingApplied, before + 1);
    EXPECT_EQ(g_lastLighting.fog, 0);
    EXPECT_EQ(g_lastLighting.ambient, Color(0.5f, 0.5f, 0.5f, 1));

    // A misspelt settings field refuses the whole scene, even one with no objects, so MainMenu
    // stays active.
    sm.Catalog().AddScene("Lit", R"({"objects": [], "settings": {"testLighting": {"fgo": 1}}})");
    LogCapture log;
    sm.LoadScene("Lit");
    e.Frame(0.02f);
    EXPECT_EQ(sm.ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(log.Contains("scenes/Lit.json: settings.testLighting.fgo: unknown field"));
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace eng;

namespace {
std::vector<std::string>* g_seen = nullptr;

class Probe : public Behaviour {
public:
    std::string label;
    void Awake() override { Seen("Awake"); }
    void OnEnable() override { Seen("OnEnable"); }
    void Start() override { Seen("Start"); }
    void FixedUpdate() override { Seen("FixedUpdate"); }
    void Update() override { Seen("Update"); }
    void LateUpdate() override { Seen("LateUpdate"); }
    void OnDisable() override { Seen("OnDisable"); }
    void OnDestroy() override { Seen("OnDestroy"); }

private:
    void Seen(const char* hook) { g_seen->push_back(label + "." + hook); }
};
}  // namespace

TEST(Lifecycle, BuildsAndRuns) {
    std::vector<std::string> seen;
    g_seen = &seen;
    {
    Engine e;
    GameObject* a = e.CreateObject("a", false);
    auto* p = a->AddComponent<Probe>();
    p->label = "a";
    e.Commit({a});
    e.Frame(0.02f);
    EXPECT_EQ(seen, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                              "a.LateUpdate"}));
    }
    g_seen = nullptr;
}

// Reading clips and applying their poses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/animation/AnimationAssets.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include "AnimTestAssets.h"

using namespace eng;

// Checks a clip in three stages: parsing it from JSON, sampling its pose at a given time onto an
// object and its children, and finding it by name in a folder on disk. When Parse refuses a text
// it returns an empty result and fills the error string, and the asset lookup keeps such a message
// under the clip's name. Sampling needs no running frames, only a root object, a time and a list
// of targets that the caller keeps.
TEST(AnimationClipTest, BrokenClipsAreRefusedWithWhereAndWhy) {
    // Here mentions is only part of the expected message, so the words around it may change. An
    // unknown key such as "lenght" is refused and not skipped, since a typing slip would otherwise
    // go unnoticed.
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"length\": 1,", "not a JSON object"},
        {R"({"lenght": 1})", "lenght: unknown key"},
        {R"({"tracks": [{"property": "wobble", "keys": [{"time": 0, "value": 1}]}]})",
         "unknown property 'wobble'"},
        {R"({"tracks": [{"property": "position", "keys": []}]})", "tracks[0].keys"},
        {R"({"tracks": [{"property": "position", "keys": [{"time": 1, "value": [0,0,0]}, {"time": 0.5, "value": [0,0,0]}]}]})",
         "tracks[0].keys[1].time: keys must be in time order"},
        {R"({"tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1]}]}]})",
         "array of 3 numbers"},
        {R"({"tracks": [{"property": "active", "keys": [{"time": 0, "value": 1}]}]})", "true or false"},
        {R"({"wrapMode": "Forever"})", "wrapMode"},
        {R"({"length": -2})", "length"},
        {R"({"events": [{"time": 1}]})", "events[0]"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimationClip::Parse("Bad", c.json, error)) << c.json;
        EXPECT_NE(error.find("clip 'Bad'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(AnimationClipTest, SamplesTracksOnTheObjectAndItsChildren) {
    Engine e;
    GameObject* root = e.CreateObject("Gate");
    GameObject* bar = e.CreateObject("Bar");
    bar->transform().SetParent(&root->transform(), false);
    GameObject* lamp = e.CreateObject("Lamp");
    lamp->transform().SetParent(&bar->transform(), false);
    lamp->AddComponent<RectTransform>();
    Image* glow = lamp->AddComponent<Image>();
    std::string error;
    // Track paths start below the sampled object: no path means Gate itself and "Bar/Lamp" its
    // grandchild. "Bar/Missing" matches no child, and that track must not disturb the others.
    auto clip = AnimationClip::Parse("OpenRod", R"({
        "tracks": [
          {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [4, 0, 0]}]},
          {"path": "Bar", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 360, 0]}]},
          {"path": "Bar/Lamp", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 1.5, "value": true}]},
          {"path": "Bar/Lamp", "property": "alpha", "interpolation": "constant",
           "keys": [{"time": 0, "value": 0.2}, {"time": 1, "value": 0.8}]},
          {"path": "Bar/Lamp", "property": "anchoredPosition", "keys": [{"time": 0, "value": [0, 0]}, {"time": 2, "value": [10, 20]}]},
          {"path": "Bar/Missing", "property": "scale", "keys": [{"time": 0, "value": [2, 2, 2]}]}
        ]})",
                                     error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->length, 2);  // from the last key
    // The caller owns this list and passes it to both calls, so the second sample runs with
    // whatever the first left in it.
    std::vector<Ref<Transform>> targets;
    clip->Sample(*root, 1, targets);
    // Time 1 is halfway between the keys at 0 and 2, so x is 4 * 0.5 = 2.
    EXPECT_NEAR(root->transform().LocalPosition().x, 2, 1e-5f);
    // The angles are blended as plain numbers. Blending orientations would give no turn at all,
    // because 0 and 360 degrees face the same way.
    EXPECT_NEAR(bar->transform().LocalEulerAngles().y, 180, 1e-3f);  // half of a full turn
    EXPECT_FALSE(lamp->ActiveSelf());
    EXPECT_NEAR(glow->color.a, 0.8f, 1e-6f);  // stepped: the key at 1 holds
    // 1.75 is past the active key at 1.5, so the lamp comes on, and the anchored y is 20 * 1.75 /
    // 2 = 17.5.
    clip->Sample(*root, 1.75f, targets);
    EXPECT_TRUE(lamp->ActiveSelf());
    EXPECT_NEAR(lamp->GetComponent<RectTransform>()->anchoredPosition.y, 17.5f, 1e-4f);
}

TEST(AnimationClipTest, LoadsByNameFromTheAnimationsFolderOnly) {
    animtest::AssetScope scope;
    namespace fs = std::filesystem;
    // The process id keeps test programs that run at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("sr_anim_" + std::to_string(::getpid()));
    fs::create_directories(root / "animations");
    std::ofstream(root / "animations" / "Door.anim.json") << R"({"length": 1.5, "wrapMode": "Loop"})";
    std::ofstream(root / "animations" / "Broken.anim.json") << "{ nope";
    // Lies one level above the animations folder, so "../secret" points at a file that exists and
    // the lookup cannot fail merely for want of one.
    std::ofstream(root / "secret.anim.json") << "{}";
    // The root is shared by the whole process, so the old value is kept and put back at the end
    // for later tests.
    std::string previous = AnimationAssets::Root();
    AnimationAssets::SetRoot(root.string());

    AssetRef<AnimationClip> door("Door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->length, 1.5f);
    EXPECT_EQ(door->wrapMode, WrapMode::Loop);
    // A clip that cannot be parsed is reported as not found, while the reason stays available
    // under its name.
    EXPECT_FALSE(Assets<AnimationClip>::Find("Broken"));
    EXPECT_NE(Assets<AnimationClip>::Error("Broken").find("not a JSON object"), std::string::npos);
    EXPECT_FALSE(Assets<AnimationClip>::Find("../secret"));

    AnimationAssets::SetRoot(previous);
    fs::remove_all(root);
}

// Interface components filled from a scene file by their field names, then used.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestScene.h"
#include "platform/core/Reflection.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Text.h"

using namespace eng;

namespace {

// Receives what the scene's bindings call. Both kinds of call go into one list, so the tests count
// entries by their text.
class MenuProbe : public Behaviour {
  public:
    std::vector<std::string> calls;
    void LeftNavButton_OnClick() { calls.push_back("left"); }
    // The angle is cut to a whole number, which makes a wheel at rest read exactly "wheel 0".
    void SetWheelAngle(float a) { calls.push_back("wheel " + std::to_string(int(a))); }
    static void Describe(Schema<MenuProbe>& s) {
        // These strings are the ones the scene text gives as "operation", so both must change
        // together.
        s.Operation("LeftNavButton_OnClick", &MenuProbe::LeftNavButton_OnClick)
            .Operation("SetWheelAngle", &MenuProbe::SetWheelAngle);
    }
};
// Registration lets the loader create the component from the "type" name in the scene text.
SR_REGISTER_COMPONENT(MenuProbe)

const char* kMenu = R"({ "objects": [
  { "id": "menu", "components": [ { "type": "MenuProbe" } ] },
  { "name": "Canvas", "components": [ { "type": "RectTransform" },
                                      { "type": "Canvas", "fields": { "sortingOrder": 2 } } ],
    "children": [
      { "name": "leftButton", "components": [
          { "type": "RectTransform", "fields": { "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                                                 "anchoredPosition": [20, 0], "sizeDelta": [80, 80] } },
          { "type": "Image", "fields": { "sprite": "arrowLeft", "color": "#ffffffcc" } },
          { "type": "Button", "fields": { "onClick": [ { "target": "menu", "operation": "LeftNavButton_OnClick" } ] } } ] },
      { "name": "Acceleration", "components": [
          { "type": "RectTransform" },
          { "type": "Image", "fields": { "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 3 } } ] },
      { "name": "TimeText", "components": [
          { "type": "RectTransform" },
          { "type": "Text", "fields": { "text": "02:00", "fontSize": 30, "alignment": "MiddleCenter" } } ] },
      { "name": "wheel", "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [-300, -150], "sizeDelta": [200, 200] } },
          { "type": "Image" },
          { "type": "SteeringWheelWidget", "fields": {
              "onAngle": [ { "target": "menu", "operation": "SetWheelAngle", "argument": 0.0 } ] } } ] } ] } ] })";

}  // namespace

TEST(UiSceneTest, AMenuFromAFileLaysOutAndTakesClicks) {
    Engine e;
    SceneCatalog catalog;
    catalog.AddScene("Menu", kMenu);
    std::string error;
    // Build makes the objects and gathers errors, and Commit then hands the finished roots to the
    // engine. The lookups by name come after that.
    SceneBuild b = SceneLoader::Build(e, catalog, *catalog.Scene("Menu", error));
    // The message guards against an empty error list, since reading its first entry would then be
    // invalid.
    ASSERT_TRUE(b.ok) << (b.errors.empty() ? "" : b.errors[0]);
    e.Commit(b.roots);

    auto* fill = e.Find("Acceleration")->GetComponent<Image>();
    EXPECT_EQ(float(fill->fillAmount), 1);  // 3 in the file, clamped
    EXPECT_EQ(fill->type, ImageType::Filled);
    EXPECT_EQ(e.Find("TimeText")->GetComponent<Text>()->alignment, TextAnchor::MiddleCenter);
    auto* arrow = e.Find("leftButton")->GetComponent<Image>();
    // The last two hex digits of the colour are its alpha: cc is 204, and 204 / 255 is 0.8.
    EXPECT_NEAR(arrow->color.a, 0.8f, 0.01f);
    // Anchor and pivot are both at the left edge, halfway up. On the 960 x 640 screen x is
    // therefore 0 + 20, and the top is 320 - 40 = 280.
    EXPECT_EQ(arrow->rectTransform()->ScreenRect(), (Rect{20, 280, 80, 80}));

    // The point is the middle of that rectangle: 20 + 40 across and 280 + 40 down.
    uitest::Tap(e, {60, 320});
    MenuProbe* menu = e.Find("menu")->GetComponent<MenuProbe>();
    EXPECT_EQ(std::count(menu->calls.begin(), menu->calls.end(), "left"), 1);
    // Tap runs two frames, and the untouched wheel reports its angle of 0 in each.
    EXPECT_EQ(std::count(menu->calls.begin(), menu->calls.end(), "wheel 0"),
              2);  // the wheel reports every frame
}

TEST(UiSceneTest, MisnamedFieldsAndMistypedBindingsAreLoadErrors) {
    Engine e;
    SceneCatalog catalog;
    catalog.AddScene("Bad", R"({ "objects": [
      { "id": "menu", "components": [ { "type": "MenuProbe" } ] },
      { "name": "bar", "components": [ { "type": "Image", "fields": { "fillAmout": 0.5, "fillMethod": "Diagonal" } } ] },
      { "name": "wheel", "components": [ { "type": "SteeringWheelWidget", "fields": {
          "onAngle": [ { "target": "menu", "operation": "SetWheelAngle", "argument": 0 } ] } } ] } ] })");
    std::string error;
    // Loading does not stop at the first mistake, so one build must report all three faults in
    // this scene.
    SceneBuild b = SceneLoader::Build(e, catalog, *catalog.Scene("Bad", error));
    EXPECT_FALSE(b.ok);
    std::string all;
    // The messages are joined because the checks care that each one is present, not in which order
    // they come.
    for (auto& m : b.errors) all += m + "\n";
    EXPECT_NE(all.find("fillAmout"), std::string::npos) << all;
    EXPECT_NE(all.find("Image.fillMethod: expected one of Horizontal"), std::string::npos) << all;
    // The argument in this scene is written 0, an integer, where the menu above has 0.0. The
    // operation takes a float, and the loader reports the difference instead of converting.
    EXPECT_NE(all.find("SetWheelAngle takes float"), std::string::npos) << all;
}

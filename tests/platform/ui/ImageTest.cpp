// Fill amounts stay within 0..1 however they are written.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"

using namespace eng;

namespace {

// Reads fields as the scene loader does, without references.
class PlainReader : public FieldReader {
  public:
    // Collects messages instead of failing, so a test can expect an error. The reference and
    // deferred callbacks below are dropped without being called, which suits plain values like
    // numbers.
    std::vector<std::string> errors;
    void Error(const std::string& m) override { errors.push_back(path + ": " + m); }
    void ObjectRefLater(const Json&, std::function<void(GameObject*)>) override {}
    void ComponentRefLater(const Json&, const std::type_info&, std::function<bool(Component*)>) override {}
    void Later(std::function<std::string()>) override {}
};

}  // namespace

TEST(ImageTest, FillAmountIsClampedOnEveryWrite) {
    Engine e;
    Image* img = e.CreateObject("bar")->AddComponent<Image>();
    // Pairs of value written and value expected. NaN needs care: it compares false with both
    // bounds, so a plain clamp would let it through.
    const std::pair<float, float> writes[] = {
        {0.5f, 0.5f}, {1.5f, 1}, {-0.2f, 0}, {1, 1}, {0, 0}, {NAN, 0}, {INFINITY, 1},
    };
    for (auto& [in, out] : writes) {
        img->fillAmount = in;
        EXPECT_EQ(float(img->fillAmount), out) << in;
    }
    img->fillAmount = 0.9f;
    // 0.9 + 0.3 is 1.2, held at 1; taking 2 away then gives -1, held at 0. Compound assignment
    // must clamp too.
    img->fillAmount += 0.3f;  // the parking bar's per-frame fill
    EXPECT_EQ(float(img->fillAmount), 1);
    img->fillAmount -= 2;
    EXPECT_EQ(float(img->fillAmount), 0);

    // A scene file's value goes through the same clamp.
    const FieldInfo* field = Registry::Find("Image")->FindField("fillAmount");
    // Stops the test here, since the pointer is used below.
    ASSERT_NE(field, nullptr);
    PlainReader reader;
    EXPECT_TRUE(field->read(static_cast<Component*>(img), Json(3.5), reader));
    EXPECT_EQ(float(img->fillAmount), 1);
    // Text is refused with one message. The same reader served the 3.5 before, so a count of 1
    // also shows that read reported nothing.
    EXPECT_FALSE(field->read(static_cast<Component*>(img), Json("full"), reader));
    EXPECT_EQ(reader.errors.size(), 1u);
}

TEST(ImageTest, SceneFieldsByTheirNames) {
    const TypeInfo* image = Registry::Find("Image");
    const TypeInfo* button = Registry::Find("Button");
    const TypeInfo* text = Registry::Find("Text");
    // The loops below dereference all three, so a type that is not registered ends the test here.
    ASSERT_TRUE(image && button && text);
    for (const char* f :
         {"sprite", "color", "fillAmount", "fillMethod", "fillOrigin", "type", "raycastTarget"})
        EXPECT_NE(image->FindField(f), nullptr) << f;
    for (const char* f : {"interactable", "onClick", "onPointerDown", "onPointerUp"})
        EXPECT_NE(button->FindField(f), nullptr) << f;
    for (const char* f : {"text", "color", "fontSize", "alignment"})
        EXPECT_NE(text->FindField(f), nullptr) << f;
}

/*
 * Gives the reflection layer the alignment names and the Text fields; no layout or drawing happens
 * here.
 */
#include "platform/ui/Text.h"
#include "platform/core/Reflection.h"

namespace eng {

namespace {
// Runs during static initialization, so it does not wait for a Text to be created.
[[maybe_unused]] const bool kEnums = RegisterEnum<TextAnchor>({
    {"UpperLeft", TextAnchor::UpperLeft},
    {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter},
    {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},
    {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
});
}

void Text::Describe(Schema<Text>& s) {
    // Names Graphic as the base, whose own Describe lists the colour and raycastTarget fields.
    s.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("shadowColor", &Text::shadowColor);
}

SR_REGISTER_COMPONENT(Text)

}  // namespace eng

/*
 * Makes Text a component: static initialisation registers the alignment names, and Describe lists
 * Graphic's fields followed by Text's own.
 */
#include "platform/ui/Text.h"
#include "platform/core/Reflection.h"

namespace eng {

namespace {
// Registration needs an initialiser to run in, so kEnums exists although nothing reads it.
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
    s.Base<Graphic>();
    SR_FIELDS(s, Text, text, font, fontSize, alignment, shadowColor);
}

SR_REGISTER_COMPONENT(Text)

}  // namespace eng

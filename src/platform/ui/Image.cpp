/*
 * Describes the image's fields and enum names to the reflection system and registers the
 * component.
 */
#include "platform/ui/Image.h"
#include "platform/core/Reflection.h"

namespace eng {

namespace {
// The constant exists for its initialiser, which registers the names; && skips Radial360's enum if
// ImageType fails.
[[maybe_unused]] const bool kEnums =
    RegisterEnum<ImageType>({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}}) &&
    RegisterEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                              {"Vertical", FillMethod::Vertical},
                              {"Radial360", FillMethod::Radial360}});
}

void Image::Describe(Schema<Image>& s) {
    s.Base<Graphic>();
    SR_FIELDS(s, Image, sprite, type, fillMethod, fillOrigin, fillClockwise, fillAmount, preserveAspect,
              cornerRadius, outlineWidth, outlineColor, gradient);
}

SR_REGISTER_COMPONENT(Image)

}  // namespace eng

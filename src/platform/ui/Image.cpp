/*
 * Gives the reflection layer the names of the fill enums and of the Image fields. Nothing is
 * computed from the fields here, so their ranges are not checked at this point.
 */
#include "platform/ui/Image.h"
#include "platform/core/Reflection.h"

namespace eng {

namespace {
// Runs during static initialization. Because of the &&, FillMethod is registered only when the
// ImageType call returned true.
[[maybe_unused]] const bool kEnums =
    RegisterEnum<ImageType>({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}}) &&
    RegisterEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                              {"Vertical", FillMethod::Vertical},
                              {"Radial360", FillMethod::Radial360}});
}

void Image::Describe(Schema<Image>& s) {
    s.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("outlineWidth", &Image::outlineWidth)
        .Field("outlineColor", &Image::outlineColor)
        .Field("gradient", &Image::gradient);
}

SR_REGISTER_COMPONENT(Image)

}  // namespace eng

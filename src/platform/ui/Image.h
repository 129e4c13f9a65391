#pragma once
// A picture on the interface: a sprite by name (assets/textures/<sprite>.png, loaded by the
// renderer), tinted by its colour. A filled image shows only fillAmount of itself:
//
//   fillMethod  Horizontal: fillOrigin 0 = from the left, 1 = from the right
//               Vertical:   fillOrigin 0 = from the bottom, 1 = from the top
//               Radial360:  fillOrigin 0 = bottom, 1 = right, 2 = top, 3 = left; a sweep about
//                           the centre, clockwise when fillClockwise
//
// fillAmount stays within 0..1 on every write (scene files, code, tweens).
#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UnitFloat.h"

namespace eng {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    std::string sprite;                             // texture name; empty draws a plain rectangle
    ImageType type = ImageType::Simple;             // Filled honours the fill fields
    FillMethod fillMethod = FillMethod::Radial360;  // how a filled image is cut
    int fillOrigin = 0;                             // see above; an unknown value counts as 0
    bool fillClockwise = true;                      // radial sweep direction
    UnitFloat fillAmount = 1;                       // 0..1 of the image shown when Filled
    bool preserveAspect = false;                    // draw the sprite at its own aspect ratio

    static void Describe(Schema<Image>& s);
};

}  // namespace eng

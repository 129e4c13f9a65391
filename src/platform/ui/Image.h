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
//
// The skin fields shape any image, plain or with a sprite: cornerRadius rounds the corners (a
// radius of half the shorter side gives a pill or a circle), outlineWidth draws a border of
// outlineColor inside the edge, and gradient lightens the top and darkens the bottom by that
// fraction (negative: the other way, a sunken look). All lengths are reference units.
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
    float cornerRadius = 0;                         // units; 0: square corners
    float outlineWidth = 0;                         // units; 0: no border
    Color outlineColor{1, 1, 1, 0.35f};             // the border's colour
    float gradient = 0;                             // -1..1, top lighter than the bottom when > 0

    static void Describe(Schema<Image>& s);
};

}  // namespace eng

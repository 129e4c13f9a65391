#pragma once
// A line or block of text on the interface, drawn by the renderer with SDL2_ttf in
// assets/fonts/<font>.ttf (an empty font name means the game's default font).
#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/ui/Graphic.h"

namespace eng {

// Where the text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    std::string text;                              // UTF-8; may hold line breaks
    std::string font;                              // font name; empty: the default font
    int fontSize = 14;                             // reference units, 1..300
    TextAnchor alignment = TextAnchor::UpperLeft;  // placement in the rectangle
    Color shadowColor{0, 0, 0, 0};                 // a drop shadow under the glyphs; alpha 0: none

    static void Describe(Schema<Text>& s);
};

}  // namespace eng

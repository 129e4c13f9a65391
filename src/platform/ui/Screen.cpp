#include "platform/ui/Screen.h"

namespace eng {

void Screen::SetSize(int width, int height) {
    // A minimised window reports 0; keep the layout finite.
    Screen& s = Get();
    s.width_ = width > 0 ? width : 1;
    s.height_ = height > 0 ? height : 1;
}

}  // namespace eng

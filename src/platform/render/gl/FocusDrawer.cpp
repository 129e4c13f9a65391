/*
 * Draws two overlays through UiPainter: a pulsing frame around the focused button and small labels
 * on the corners of given buttons. Both take the place from the button's RectTransform and skip a
 * button without one. No state is kept between calls, so the caller passes the time and screen
 * height.
 */
#include "platform/render/gl/FocusDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/UiPainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/RectTransform.h"

namespace eng::gl {

void FocusDrawer::DrawFocus(Engine& engine, UiPainter& ui, float time) {
    auto* nav = engine.TryGet<Navigation>();
    Button* b = nav && nav->FocusShown() ? nav->Focused() : nullptr;
    auto* rt = b ? b->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    const Rect r = rt->ScreenRect();
    const float pad = 3, w = std::clamp(r.height * 0.04f, 3.f, 6.f);
    // Opacity swings between 0.5 and 1, so the frame does not vanish.
    const float pulse = 0.75f + 0.25f * std::sin(time * 6.f);
    const Color c{1.f, 0.82f, 0.2f, pulse};
    const float x0 = r.x - pad, y0 = r.y - pad, x1 = r.x + r.width + pad, y1 = r.y + r.height + pad;
    // It pulses every frame: drawn afresh rather than kept with the rest.
    ui.SetLive(true);
    // These two bars run over the corners and the side bars fit between them, so the translucent
    // colour does not overlap itself.
    ui.DrawImage({x0 - w, y0 - w, x1 - x0 + 2 * w, w}, c);
    ui.DrawImage({x0 - w, y1, x1 - x0 + 2 * w, w}, c);
    ui.DrawImage({x0 - w, y0, w, y1 - y0}, c);
    ui.DrawImage({x1, y0, w, y1 - y0}, c);
    ui.SetLive(false);
}

void FocusDrawer::DrawBadges(const std::vector<std::pair<Button*, std::string>>& badges, UiPainter& ui,
                             int screenHeight) {
    const float u = float(screenHeight) / 640.f;
    const int size = std::max(10, int(13 * u));
    for (auto& [b, label] : badges) {
        auto* rt = b ? b->gameObject().GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        const Rect r = rt->ScreenRect();
        // At least as wide as high: at size 13 one character gives a 19.5 square, three about 32.
        const float h = float(size) * 1.5f,
                    w = std::max(h, float(label.size()) * float(size) * 0.62f + 8 * u);
        const PixelRect box{r.x + r.width - w * 0.75f, r.y - h * 0.25f, w, h};
        ui.DrawImage(box, Color{0.08f, 0.09f, 0.11f, 0.85f});
        ui.DrawImage({box.x, box.y + box.height - 2 * u, box.width, 2 * u}, Color{1.f, 0.82f, 0.2f, 0.9f});
        ui.DrawText(label, box, Color{1, 1, 1, 1}, size, TextAnchor::MiddleCenter, "", false);
    }
}

}  // namespace eng::gl

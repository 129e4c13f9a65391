/*
 * Draws a driving display from fixed sample values, with only the clock and its bar changing over
 * time. Each element is given in reference units, and the helper R scales it and anchors it to a
 * chosen corner. Later calls paint over earlier ones, so panels come before their contents.
 */
#include "app/FixtureHud.h"

#include <cmath>
#include <cstdio>

#include "platform/render/gl/UiPainter.h"

namespace app {

using eng::Color;
using eng::gl::PixelRect;
using eng::gl::UiFill;
using eng::gl::UiFillMethod;
using eng::gl::UiTextAnchor;

void FixtureHud::Draw(eng::gl::UiPainter& ui, int width, int height, float time) {
    // Match width and height equally against the 960 x 640 reference.
    float s = std::sqrt(float(width) / 960.f * float(height) / 640.f);
    // The x and y are distances from the chosen edges, right and bottom when flagged. At 1920 x
    // 1280 the scale is sqrt(2 * 2) = 2, so the minimap frame (x 14, w 188, right) starts at 1920
    // - 202 * 2 = 1516 and ends 28 pixels from the edge.
    auto R = [&](float x, float y, float w, float h, bool right = false, bool bottom = false) {
        float px = right ? float(width) - (x + w) * s : x * s;
        float py = bottom ? float(height) - (y + h) * s : y * s;
        return PixelRect{px, py, w * s, h * s};
    };
    const Color panel{0.05f, 0.08f, 0.12f, 0.62f};
    const Color accent{1.0f, 0.78f, 0.18f, 1};

    // Cash and clock.
    ui.DrawImage(R(16, 14, 190, 46), panel, "ui_panel");
    ui.DrawImage(R(24, 22, 30, 30), accent, "ui_round");
    ui.DrawText("12,500", R(62, 14, 140, 46), Color::White(), int(24 * s), UiTextAnchor::MiddleLeft, "Bold", false);
    // Counts from 75 down to 1 and starts over, never showing 0: at time 80 the remainder is 5, so
    // 70 seconds are left and the clock reads "01:10".
    int left = 75 - int(time) % 75;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", left / 60, left % 60);
    PixelRect timer = R(480 - 85, 14, 170, 50);
    ui.DrawImage(timer, panel, "ui_panel");
    ui.DrawText(clock, timer, Color::White(), int(30 * s), UiTextAnchor::MiddleCenter, "Bold", false);
    PixelRect bar = R(480 - 85, 68, 170, 8);
    ui.DrawImage(bar, {0, 0, 0, 0.45f});
    ui.DrawImage(bar, {0.35f, 0.85f, 0.40f, 1}, "", {UiFillMethod::Horizontal, float(left) / 75.f, 0, true});

    // Minimap with its frame, top right.
    PixelRect frame = R(14, 14, 188, 188, true);
    ui.DrawImage(frame, panel, "ui_panel");
    // The clip must be popped before the marker and gauge, or they would be cut to the map's
    // square.
    ui.PushClip(R(22, 22, 172, 172, true));
    ui.DrawImage(R(22, 22, 172, 172, true), Color::White(), "MiniMap");
    ui.PopClip();
    // The marker's centre, 14 + 88 + 6 = 108, is also the frame's, 14 + 188 / 2.
    ui.DrawImage(R(14 + 88, 14 + 88, 12, 12, true), {0.95f, 0.25f, 0.2f, 1}, "ui_round");

    // Fuel gauge: a radial fill around a dark disc.
    PixelRect gauge = R(14, 214, 84, 84, true);
    ui.DrawImage(gauge, panel, "ui_round");
    ui.DrawImage(gauge, {1.0f, 0.55f, 0.15f, 1}, "ui_round", {UiFillMethod::Radial360, 0.65f, 2, true});
    // This disc is inset by 12 units on each side and hides the middle of the radial fill, leaving
    // a ring 12 units wide.
    ui.DrawImage(R(26, 226, 60, 60, true), {0.08f, 0.1f, 0.13f, 1}, "ui_round");
    ui.DrawText("FUEL", R(26, 226, 60, 60, true), Color::White(), int(14 * s), UiTextAnchor::MiddleCenter, "Bold", false);

    // Steering and pedals.
    const Color button{1, 1, 1, 0.28f};
    ui.DrawImage(R(24, 24, 110, 110, false, true), button, "ui_round");
    ui.DrawText("\xE2\x97\x80", R(24, 24, 110, 110, false, true), Color::White(), int(48 * s));
    ui.DrawImage(R(150, 24, 110, 110, false, true), button, "ui_round");
    ui.DrawText("\xE2\x96\xB6", R(150, 24, 110, 110, false, true), Color::White(), int(48 * s));
    ui.DrawImage(R(24, 24, 96, 140, true, true), {0.3f, 0.85f, 0.35f, 0.5f}, "ui_panel");
    ui.DrawText("GAS", R(24, 24, 96, 140, true, true), Color::White(), int(22 * s), UiTextAnchor::MiddleCenter, "Bold");
    // Offsets run from the right edge, so BRAKE at 136 stands left of GAS, which ends at 24 + 96 =
    // 120.
    ui.DrawImage(R(136, 24, 96, 110, true, true), {0.9f, 0.25f, 0.2f, 0.5f}, "ui_panel");
    ui.DrawText("BRAKE", R(136, 24, 96, 110, true, true), Color::White(), int(18 * s), UiTextAnchor::MiddleCenter, "Bold");
}

}  // namespace app

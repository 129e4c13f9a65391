/*
 * Paints pictures into one buffer of RGBA bytes, stored row by row without padding. Shape and Text
 * both go through Blend, which checks the bounds and mixes a colour over what is already there, so
 * later calls cover earlier ones. VerticalGradient overwrites every pixel and so has to come
 * first, while Darken scales whatever has been drawn by then.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace brand {

Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Widening width first makes the whole product size_t, so it is not worked out in int.
Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(size_t(width) * height * 4, 255) {}

void Canvas::VerticalGradient(Rgb top, Rgb bottom) {
    for (int y = 0; y < h_; ++y) {
        Rgb c = Mix(top, bottom, float(y) / float(h_ - 1));
        for (int x = 0; x < w_; ++x) {
            std::uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
            p[0] = std::uint8_t(c.r * 255);
            p[1] = std::uint8_t(c.g * 255);
            p[2] = std::uint8_t(c.b * 255);
            p[3] = 255;
        }
    }
}

void Canvas::Blend(int x, int y, Rgb c, float a) {
    // Points off the picture are dropped here, so shapes and text may hang over an edge.
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
    a = std::min(a, 1.f);
    std::uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
    // Each channel moves the fraction a of the way to the colour and loses its decimals: 100
    // towards 255 at 0.5 gives 177.
    p[0] = std::uint8_t(p[0] + (c.r * 255 - p[0]) * a);
    p[1] = std::uint8_t(p[1] + (c.g * 255 - p[1]) * a);
    p[2] = std::uint8_t(p[2] + (c.b * 255 - p[2]) * a);
}

void Canvas::Shape(const std::function<float(float, float)>& sdf, Rgb colour, float alpha) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float d = sdf(float(x) + 0.5f, float(y) + 0.5f);
            // Coverage runs from 1 at d = -0.5 down to 0 at d = 0.5, so a pixel whose centre lies
            // on the outline gets half the alpha.
            if (d < 0.5f) Blend(x, y, colour, alpha * std::clamp(0.5f - d, 0.f, 1.f));
        }
}

void Canvas::Text(TTF_Font* font, const std::string& text, float cx, float cy, Rgb colour, float alpha) {
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!s) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return;
    int x0 = int(cx - argb->w / 2.f), y0 = int(cy - argb->h / 2.f);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface row can be longer than its pixels
        // need.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) Blend(x0 + x, y0 + y, colour, alpha * float(row[x] >> 24) / 255.f);
    }
    SDL_FreeSurface(argb);
}

void Canvas::Darken(float keep) {
    keep = std::clamp(keep, 0.f, 1.f);
    for (size_t i = 0; i < px_.size(); i += 4)
        for (int c = 0; c < 3; ++c) px_[i + c] = std::uint8_t(px_[i + c] * keep);
}

float CircleSdf(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

float BoxSdf(float x, float y, float cx, float cy, float hw, float hh, float round) {
    // The box is shrunk by round and the result grown back by it, so hw and hh include the
    // corners: with hw 10 and round 4, a point 10 to the side has dx = 4 and ends at distance 0.
    float dx = std::fabs(x - cx) - (hw - round), dy = std::fabs(y - cy) - (hh - round);
    float outside = std::hypot(std::max(dx, 0.f), std::max(dy, 0.f));
    return outside + std::min(std::max(dx, dy), 0.f) - round;
}

float TriangleSdf(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    // Distance to the nearest edge, negative inside (any winding).
    auto edge = [&](float px, float py, float qx, float qy) {
        float ex = qx - px, ey = qy - py, wx = x - px, wy = y - py;
        float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
        return std::hypot(wx - ex * t, wy - ey * t);
    };
    float d = std::min({edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)});
    auto cross = [&](float px, float py, float qx, float qy) {
        return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    float c1 = cross(ax, ay, bx, by), c2 = cross(bx, by, cx, cy), c3 = cross(cx, cy, ax, ay);
    // The three signs agree only inside, all positive for one winding and all negative for the
    // other; zero counts as inside.
    bool inside = (c1 >= 0 && c2 >= 0 && c3 >= 0) || (c1 <= 0 && c2 <= 0 && c3 <= 0);
    return inside ? -d : d;
}

}  // namespace brand

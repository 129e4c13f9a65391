/*
 * Walks the collected list of interface graphics and hands each one to UiPainter as a quad or a
 * run of text, then does the same for the immediate-mode commands, which therefore land on top.
 * DrawImage and DrawText work from the screen corners of the RectTransform, so turned elements
 * keep their turn, and scale their pixel measures by the canvas factor. Clips are pushed and
 * popped around each item, so none leaks into the next.
 */
#include "platform/render/gl/InterfaceDrawer.h"

#include <cmath>

#include "platform/render/gl/UiPainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

namespace eng::gl {

namespace {

// An image that is not of the Filled type gets the default UiFill, whatever its other fill fields
// hold.
UiFill FillOf(const Image& img) {
    UiFill f;
    if (img.type != ImageType::Filled) return f;
    switch (img.fillMethod) {
        case FillMethod::Horizontal:
            f.method = UiFillMethod::Horizontal;
            break;
        case FillMethod::Vertical:
            f.method = UiFillMethod::Vertical;
            break;
        case FillMethod::Radial360:
            f.method = UiFillMethod::Radial360;
            break;
    }
    f.amount = float(img.fillAmount);
    // A radial fill can start from four origins (0 to 3), a straight one from two (0 or 1).
    // Anything outside falls back to 0, as a leftover origin of 2 does after a switch from radial
    // to horizontal.
    int maxOrigin = img.fillMethod == FillMethod::Radial360 ? 3 : 1;
    f.origin = img.fillOrigin >= 0 && img.fillOrigin <= maxOrigin ? img.fillOrigin : 0;
    f.clockwise = img.fillClockwise;
    return f;
}

void DrawImage(const Image& img, const RectTransform& rt, const Canvas& canvas, UiPainter& ui) {
    // Screen corners come bottom left, top left, top right, bottom right; quads take them from
    // the top left round.
    auto c = rt.ScreenCorners();
    Vector2 quad[4] = {c[1], c[2], c[3], c[0]};
    if (img.preserveAspect && !img.sprite.empty()) {
        // Fits the largest rectangle of the texture's proportions inside the quad, about the same
        // centre. A square texture in a 200 by 100 quad has aspect 1, and 200 / 100 is greater, so
        // the width shrinks to 100. Building the corners from the unit vectors along the sides
        // keeps a rotated image rotated. An empty side or texture size skips this, avoiding a
        // division by zero.
        GlTexture t = ui.Texture(img.sprite);
        float w = glm::length(quad[1] - quad[0]), h = glm::length(quad[3] - quad[0]);
        if (w > 0 && h > 0 && t.width > 0 && t.height > 0) {
            float aspect = float(t.width) / float(t.height);
            Vector2 centre = (quad[0] + quad[2]) * 0.5f;
            Vector2 ux = (quad[1] - quad[0]) / w, uy = (quad[3] - quad[0]) / h;
            if (w / h > aspect)
                w = h * aspect;
            else
                h = w / aspect;
            quad[0] = centre - ux * (w * 0.5f) - uy * (h * 0.5f);
            quad[1] = quad[0] + ux * w;
            quad[2] = quad[1] + uy * h;
            quad[3] = quad[0] + uy * h;
        }
    }
    const float scale = canvas.ScaleFactor();
    UiShape shape;
    // The corners are already in screen pixels, so radius and outline need the canvas scale to
    // keep in proportion; the gradient is no length and stays as it is.
    shape.radius = img.cornerRadius * scale;
    shape.outline = img.outlineWidth * scale;
    shape.outlineColor = img.outlineColor;
    shape.gradient = img.gradient;
    // A button tints its own image: pressed and disabled states darken it. A pressed button
    // also sinks: its shade turns over and it shrinks a little about its centre. A disabled one
    // loses most of its colour.
    Color color = img.color;
    if (const Button* b = img.gameObject().GetComponent<Button>()) {
        Color t = b->Tint();
        color = {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
        if (!b->interactable) {
            // A brightness-weighted grey, of which the result keeps a quarter of the distance to
            // the tinted colour: pure red has grey 0.3 and becomes (0.475, 0.225, 0.225). Alpha is
            // left alone.
            float grey = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
            color = {grey + (color.r - grey) * 0.25f, grey + (color.g - grey) * 0.25f,
                     grey + (color.b - grey) * 0.25f, color.a};
        } else if (b->IsPressed()) {
            // Taking the negative of the absolute value makes the pressed gradient negative
            // whatever its sign was; a flat button gets a slight one so that the press still
            // shows.
            shape.gradient = shape.gradient != 0 ? -std::abs(shape.gradient) : -0.3f;
            Vector2 centre = (quad[0] + quad[2]) * 0.5f;
            for (Vector2& p : quad) p = centre + (p - centre) * 0.95f;
            shape.radius *= 0.95f;
        }
    }
    ui.DrawQuad(quad, color, img.sprite, FillOf(img), {0, 0, 1, 1}, shape);
}

void DrawText(const Text& text, const RectTransform& rt, const Canvas& canvas, UiPainter& ui) {
    if (text.text.empty()) return;
    auto c = rt.ScreenCorners();
    // The painter takes an upright rectangle and an angle, so the turned corners are split into
    // side lengths, a turn read from the top edge, and a rectangle of that size about the same
    // centre.
    Vector2 across = c[2] - c[1], down = c[0] - c[1];
    float w = glm::length(across), h = glm::length(down);
    float angle = -std::atan2(across.y, across.x) * math::kRad2Deg;  // screen y points down
    Vector2 centre = (c[0] + c[2]) * 0.5f;
    PixelRect r{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    // At least one pixel, however small the canvas scale makes the text.
    int px = std::max(1, int(std::lround(float(text.fontSize) * canvas.ScaleFactor())));
    if (text.shadowColor.a > 0) {
        // Down and right of the glyphs, in the text's own turn.
        float off = std::max(1.f, float(px) * 0.07f), a = -angle * math::kDeg2Rad;
        // Rotates (off, off) by the text's angle on screen. Unturned text gets (off, off); with a
        // = 90 degrees the offset is (-off, off). At 30 pixels off is 2.1.
        Vector2 d(off * (std::cos(a) - std::sin(a)), off * (std::sin(a) + std::cos(a)));
        Color sc = text.shadowColor;
        // The shadow fades along with its text.
        sc.a *= text.color.a;
        ui.DrawText(text.text, {r.x + d.x, r.y + d.y, r.width, r.height}, sc, px, text.alignment, text.font,
                    true, angle);
    }
    ui.DrawText(text.text, r, text.color, px, text.alignment, text.font, true, angle);
}

}  // namespace

void InterfaceDrawer::Draw(const Engine& engine, UiPainter& ui) {
    // Keeps its storage between calls, so steady frames need not allocate it again.
    thread_local std::vector<UiDrawItem> items;
    UiDrawList::Collect(engine, items);
    for (const UiDrawItem& item : items) {
        RectTransform* rt = item.graphic->rectTransform();
        // Skipped before the clip is pushed, so every PushClip below meets its PopClip.
        if (!rt || !item.canvas) continue;
        if (item.clipped) ui.PushClip({item.clip.x, item.clip.y, item.clip.width, item.clip.height});
        if (auto* img = dynamic_cast<const Image*>(item.graphic))
            DrawImage(*img, *rt, *item.canvas, ui);
        else if (auto* text = dynamic_cast<const Text*>(item.graphic))
            DrawText(*text, *rt, *item.canvas, ui);
        if (item.clipped) ui.PopClip();
    }
    if (const GuiService* gui = engine.TryGet<GuiService>(); gui && !GUI::Commands().empty()) {
        for (const GuiCommand& cmd : GUI::Commands()) {
            ui.PushClip({cmd.clip.x, cmd.clip.y, cmd.clip.width, cmd.clip.height});
            ui.DrawImage({cmd.rect.x, cmd.rect.y, cmd.rect.width, cmd.rect.height}, cmd.color, cmd.texture);
            ui.PopClip();
        }
    }
}

}  // namespace eng::gl

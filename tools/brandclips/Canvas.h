#pragma once
// An RGBA picture to draw the brand frames on: gradients, anti-aliased shapes given as signed
// distance functions, and text from SDL2_ttf.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct _TTF_Font;

namespace brand {

struct Rgb {
    float r, g, b;  // 0..1
};
Rgb Mix(Rgb a, Rgb b, float t);

class Canvas {
  public:
    Canvas(int width, int height);
    int Width() const { return w_; }
    int Height() const { return h_; }
    const std::vector<std::uint8_t>& Pixels() const { return px_; }

    void VerticalGradient(Rgb top, Rgb bottom);
    // Fills where sdf(x, y) < 0 (distance in pixels), with a one-pixel soft edge.
    void Shape(const std::function<float(float x, float y)>& sdf, Rgb colour, float alpha = 1);
    // Text centred on (cx, cy).
    void Text(_TTF_Font* font, const std::string& text, float cx, float cy, Rgb colour, float alpha = 1);
    // Multiplies everything towards black (fades).
    void Darken(float keep);

  private:
    void Blend(int x, int y, Rgb c, float a);
    int w_, h_;
    std::vector<std::uint8_t> px_;
};

// Signed distances for the logo shapes.
float CircleSdf(float x, float y, float cx, float cy, float r);
float BoxSdf(float x, float y, float cx, float cy, float hw, float hh, float round = 0);
float TriangleSdf(float x, float y, float ax, float ay, float bx, float by, float cx, float cy);

}  // namespace brand

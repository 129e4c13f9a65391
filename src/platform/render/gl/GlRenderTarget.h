#pragma once
// An offscreen framebuffer: a colour texture (which the interface or a screenshot reads) and
// a depth buffer. With samples > 0 it draws multisampled and Resolve() fills the texture.
namespace eng::gl {

class GlRenderTarget {
  public:
    GlRenderTarget() = default;
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;
    ~GlRenderTarget();

    bool Create(int width, int height, int samples = 0);
    void Release();
    // The framebuffer to draw into (the multisampled one when there is one).
    unsigned DrawFramebuffer() const { return msFbo_ ? msFbo_ : fbo_; }
    unsigned ResolvedFramebuffer() const { return fbo_; }
    unsigned ColorTexture() const { return color_; }
    void Resolve() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Samples() const { return samples_; }
    bool Valid() const { return fbo_ != 0; }

  private:
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    unsigned msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace eng::gl

/*
 * Builds a framebuffer with a colour texture and a depth buffer, plus a multisampled twin when
 * samples are asked for. Drawing goes to the twin if it exists, and Resolve then copies its colour
 * into the texture; without a twin the texture is drawn directly. Create starts from Release, so a
 * target can be resized by creating it again.
 */
#include "platform/render/gl/GlRenderTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace eng::gl {

GlRenderTarget::~GlRenderTarget() {
    Release();
}

// Zeroing the names makes a second call harmless and turns Valid() false.
void GlRenderTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
    if (msColor_) glDeleteRenderbuffers(1, &msColor_);
    if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
    fbo_ = color_ = depth_ = msFbo_ = msColor_ = msDepth_ = 0;
    width_ = height_ = samples_ = 0;
}

// On failure everything is released again and the size reads 0. Either way framebuffer 0 ends up
// bound, so callers must bind their own afterwards.
bool GlRenderTarget::Create(int width, int height, int samples) {
    Release();
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The driver's limit caps the request: 8 samples with a limit of 4 gives 4. Anything below 2
    // means plain drawing.
    samples_ = std::min(samples, int(maxSamples));
    if (samples_ < 2) samples_ = 0;

    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has no mip levels, and GL's default minifying filter would need them for it to
    // be readable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // The twin has the same size and colour format as the texture, which the resolving blit relies
    // on. It uses renderbuffers, since nothing samples it directly.
    if (ok && samples_) {
        glGenRenderbuffers(1, &msColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glGenRenderbuffers(1, &msDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width_, height_);
        glGenFramebuffers(1, &msFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!ok) Release();
    return ok;
}

// Does nothing without multisampling, so it can be called after any drawing. Only colour is
// copied; the depth of the plain framebuffer is not updated. Framebuffer 0 is bound on return.
void GlRenderTarget::Resolve() const {
    if (!msFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng::gl

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <vector>

#include "GlTestContext.h"

namespace {

// The smaller levels are made on the CPU: each is the mean of the one above, down to 1 x 1,
// odd sizes included (a 5 x 3 picture has levels 2 x 1 and 1 x 1).
TEST(GlTextureCache, UploadsEveryMipLevelAsTheMeanOfTheOneAbove) {
    testgl::GlTestContext gl;
    SR_OPEN_GL(gl, 16, 16);
    if (gl.renderer->IsEs()) GTEST_SKIP() << "levels are read back with desktop GL";
    struct Case {
        int w, h;
        int levels;
    };
    for (const Case c : {Case{64, 64, 7}, Case{5, 3, 3}, Case{1, 8, 4}}) {
        std::vector<unsigned char> px(size_t(c.w * c.h * 4));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                unsigned char* p = &px[size_t((y * c.w + x) * 4)];
                const unsigned char v = (x + y) % 2 ? 255 : 0;  // a checkerboard: grey from afar
                p[0] = v, p[1] = 255 - v, p[2] = 200, p[3] = 255;
            }
        const eng::gl::GlTexture t = gl.renderer->Textures().Upload("checker", c.w, c.h, px.data(), true);
        glBindTexture(GL_TEXTURE_2D, t.id);
        GLint w = 0, h = 0;
        const int last = c.levels - 1;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, last, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, last, GL_TEXTURE_HEIGHT, &h);
        EXPECT_EQ(w, 1) << c.w << "x" << c.h;
        EXPECT_EQ(h, 1) << c.w << "x" << c.h;
        unsigned char one[4] = {};
        glGetTexImage(GL_TEXTURE_2D, last, GL_RGBA, GL_UNSIGNED_BYTE, one);
        if (c.w * c.h % 2 == 0) {  // even counts of both colours: the mean is half way
            EXPECT_NEAR(one[0], 128, 16) << c.w << "x" << c.h;
            EXPECT_NEAR(one[1], 128, 16) << c.w << "x" << c.h;
        }
        EXPECT_EQ(one[2], 200);
        EXPECT_EQ(one[3], 255);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

}  // namespace

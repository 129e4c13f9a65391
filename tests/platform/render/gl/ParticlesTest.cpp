// Particle systems: their simulation, and the soft camera-facing sprites the renderer draws.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GlTestContext.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

using namespace eng;
using testgl::GlTestContext;

namespace {

// There is no GL context here: the simulation tests need none, and so they still run where the
// sprite test has to skip.
struct ParticlesTest : ::testing::Test {
    ParticleSystem* System(Vector3 at = {0, 0, 0}) {
        GameObject* g = e.CreateObject("Particles");
        g->transform().SetPosition(at);
        return g->AddComponent<ParticleSystem>();
    }
    Engine e;
};

TEST_F(ParticlesTest, BurstRateLifetimeAndCapShapeTheCloud) {
    ParticleSystem* p = System();
    p->emissionRate = 0;
    p->burstCount = 12;
    p->lifetime = 1;
    p->lifetimeJitter = 0;
    p->gravity = 10;
    p->startSpeed = 0;
    // The component was already enabled with default fields when it was added. Disabling clears
    // what it holds, and enabling again fires the burst with the fields set above.
    p->OnDisable();
    p->OnEnable();
    ASSERT_EQ(p->Particles().size(), 12u) << "a burst on enable";
    p->Step(0.5f);
    EXPECT_EQ(p->Particles().size(), 12u);
    // Half a second at 10 gives -5; the looser limit leaves room for drag and the way steps are
    // integrated.
    EXPECT_LT(p->Particles()[0].velocity.y, -4) << "gravity pulls down";
    // The total of 1.1 s passes the lifetime of 1 s, and zero jitter makes the particles expire
    // together.
    p->Step(0.6f);
    EXPECT_TRUE(p->Particles().empty()) << "gone after their lifetime, and no rate adds more";

    p->emissionRate = 20;
    p->maxParticles = 15;
    p->lifetime = 100;
    // Without the cap this would make 30 particles, and the lifetime of 100 s rules out that some
    // have merely expired.
    for (int i = 0; i < 30; ++i) p->Step(0.05f);  // 1.5 s at 20 a second
    EXPECT_EQ(p->Particles().size(), 15u) << "capped";

    p->gameObject().SetActive(false);
    EXPECT_TRUE(p->Particles().empty()) << "hiding clears";
    EXPECT_TRUE(ParticleSystem::Live(e).empty());
}

TEST_F(ParticlesTest, BrokenFieldsEmitNothingStrange) {
    ParticleSystem* p = System();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    p->emissionRate = nan;
    p->burstCount = 5;
    p->lifetime = -3;
    p->startSpeed = nan;
    // A zero vector cannot be normalised; dividing by its length would spread NaN into the
    // velocities.
    p->direction = {0, 0, 0};
    p->drag = std::numeric_limits<float>::infinity();
    p->OnDisable();
    p->OnEnable();
    // A NaN step must leave the cloud usable. After the tiny step that follows, exactly the five
    // from the burst remain: the NaN rate added none and the negative lifetime has not yet removed
    // them.
    p->Step(nan);
    p->Step(0.001f);
    ASSERT_EQ(p->Particles().size(), 5u);
    for (const Particle& q : p->Particles()) {
        EXPECT_TRUE(std::isfinite(q.position.x) && std::isfinite(q.position.y) &&
                    std::isfinite(q.position.z));
        EXPECT_TRUE(std::isfinite(q.velocity.y));
    }
    p->Step(1);
    EXPECT_TRUE(p->Particles().empty()) << "a non-positive lifetime counts as a very short one";
}

TEST_F(ParticlesTest, ASpriteFacesTheCameraWithASoftEdge) {
    // Local to the test, so it is released before the fixture's engine.
    GlTestContext gl;
    SR_OPEN_GL(gl, 200, 200);
    GameObject* cam = e.CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -10});
    // Seen from the side too: a sprite that faced one way only would be a line from there.
    for (Vector3 from : {Vector3(0, 0, -10), Vector3(10, 0, 0)}) {
        // The position is set first because LookAt turns the camera from where it stands.
        cam->transform().SetPosition(from);
        cam->transform().LookAt({0, 0, 0});
        // The object is reused on the second pass; a second Camera on it would draw the scene
        // twice.
        if (!cam->GetComponent<Camera>()) {
            auto* c = cam->AddComponent<Camera>();
            c->clearFlags = CameraClearFlags::SolidColor;
            c->backgroundColor = Color::Black();
        }
        ParticleSystem* p = System();
        p->emissionRate = 0;
        p->burstCount = 1;
        // With no radius and no speed the particle starts at the origin, which projects to the
        // middle pixel, (100, 100).
        p->radius = 0;
        p->startSpeed = 0;
        p->lifetime = 100;
        p->startSize = p->endSize = 4;
        p->startColor = p->endColor = Color::White();
        p->softness = 0.8f;
        p->additive = true;  // unlit: the picture is the sprite's own alpha
        p->OnDisable();
        p->OnEnable();
        p->Step(1);  // past the fade-in
        RgbaImage img = gl.Draw(e);
        const int centre = GlTestContext::At(img, 100, 100).Luma();
        EXPECT_GT(centre, 200) << "from " << from.x;
        // Size 4 at 10 m with a 60 degree view: about 69 pixels across, so the rim lies near
        // 30 pixels out; half way out is still lit, near the rim it fades, beyond it is dark.
        int mid = 0, rim = 0, out = 0;
        for (int k = 0; k < 4; ++k) {
            const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
            // The sprite's radius is about 35 pixels, so 12, 26 and 45 fall well inside it, near
            // its edge and beyond it. Summing four directions and dividing by 4 also catches a
            // sprite squashed along one axis.
            mid += GlTestContext::At(img, 100 + dx[k] * 12, 100 + dy[k] * 12).Luma();
            rim += GlTestContext::At(img, 100 + dx[k] * 26, 100 + dy[k] * 26).Luma();
            out += GlTestContext::At(img, 100 + dx[k] * 45, 100 + dy[k] * 45).Luma();
        }
        EXPECT_GT(mid / 4, 120) << "from " << from.x;
        EXPECT_GT(rim / 4, 5) << "from " << from.x;
        EXPECT_LT(rim / 4, mid / 4 - 40) << "the edge fades out, not a hard disc";
        EXPECT_LT(out / 4, 5);
        // Hidden so that the next pass shows its own sprite alone; additive blending would
        // otherwise add the two together.
        p->gameObject().SetActive(false);
    }
}

}  // namespace

#pragma once
// Soft, camera-facing particles (dust, spray, smoke, fire): emitted at the object's place,
// moved in world space by their speed, gravity and drag, growing from startSize to endSize and
// blending from startColor to endColor over their life. The renderer draws each as a round,
// soft-edged sprite facing the camera, after the transparent surfaces, without writing depth.
//
// An enabled system emits emissionRate particles a second (0: none) and burstCount at once
// when it is switched on (a splash or an explosion is a burst with no rate). Switching it off
// or hiding its object clears it. Simulated in scaled time, so pause slows it too.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class Engine;

struct Particle {
    Vector3 position{0};
    Vector3 velocity{0};
    float age = 0, life = 1;
    float size = 1, spin = 0;  // spin: a per-particle value 0..1 the shader varies the shape by
};

class ParticleSystem : public Behaviour {
  public:
    float emissionRate = 10;                 // particles a second while enabled, 0..1000
    int burstCount = 0;                      // emitted at once on enable, 0..1000
    float lifetime = 1.5f;                   // seconds, > 0
    float lifetimeJitter = 0.3f;             // 0..1 of the lifetime taken off at random
    Vector3 direction{0, 1, 0};              // local direction of the initial speed
    float startSpeed = 1;                    // m/s
    float spread = 0.3f;                     // 0: along direction, 1: any direction
    float radius = 0.2f;                     // m: the sphere particles start in
    float gravity = 0;                       // m/s² downwards; negative rises (smoke)
    float drag = 0.5f;                       // 1/s, slows the particles
    float startSize = 0.5f, endSize = 1.5f;  // m across
    Color startColor{1, 1, 1, 0.6f};
    Color endColor{1, 1, 1, 0};
    float softness = 0.6f;   // 0 crisp disc .. 1 a soft puff
    bool additive = false;   // light adds (fire, sparks) instead of covering
    int maxParticles = 200;  // 1..2000

    static void Describe(Schema<ParticleSystem>& s);
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    ~ParticleSystem() override;

    // Advances the particles by dt seconds (Update does this with the scaled frame time).
    void Step(float dt);
    void Emit(int count);
    const std::vector<Particle>& Particles() const { return particles_; }
    // Live systems of an engine, for the renderer.
    static std::vector<const ParticleSystem*> Live(const Engine& engine);
    static void Live(const Engine& engine, std::vector<const ParticleSystem*>& out);  // reusing out

  private:
    float Random01();
    std::vector<Particle> particles_;
    float owed_ = 0;  // fraction of a particle carried to the next step
    std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace eng

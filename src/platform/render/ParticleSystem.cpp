/*
 * Simulates particles and keeps a list of enabled systems, which Live filters by engine. OnEnable
 * lists the system, empties it and emits its burst. Update passes the scaled frame time to Step,
 * which moves the particles, drops the expired ones and emits what the rate owes. OnDisable and
 * the destructor both unlist the system, so the list keeps no pointer to a destroyed one.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace eng {

namespace {
std::vector<ParticleSystem*>& LiveSystems() {
    static std::vector<ParticleSystem*> r;
    return r;
}
void Unregister(ParticleSystem* p) {
    auto& r = LiveSystems();
    r.erase(std::remove(r.begin(), r.end(), p), r.end());
}
float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
}  // namespace

void ParticleSystem::Describe(Schema<ParticleSystem>& s) {
    SR_FIELDS(s, ParticleSystem, emissionRate, burstCount, lifetime, lifetimeJitter, direction, startSpeed,
              spread, radius, gravity, drag, startSize, endSize, startColor, endColor, softness, additive,
              maxParticles);
}
SR_REGISTER_COMPONENT(ParticleSystem)

ParticleSystem::~ParticleSystem() {
    Unregister(this);
}

void ParticleSystem::OnEnable() {
    // Removing first keeps the system from being listed, and so drawn, twice.
    Unregister(this);
    LiveSystems().push_back(this);
    particles_.clear();
    owed_ = 0;
    Emit(std::clamp(burstCount, 0, 1000));
}

void ParticleSystem::OnDisable() {
    Unregister(this);
    particles_.clear();
}

void ParticleSystem::Live(const Engine& engine, std::vector<const ParticleSystem*>& out) {
    out.clear();
    for (ParticleSystem* p : LiveSystems())
        if (&p->gameObject().GetEngine() == &engine && p->IsActiveAndEnabled()) out.push_back(p);
}

std::vector<const ParticleSystem*> ParticleSystem::Live(const Engine& engine) {
    std::vector<const ParticleSystem*> out;
    Live(engine, out);
    return out;
}

float ParticleSystem::Random01() {
    // xorshift: cheap, and the same run gives the same picture.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The low 24 bits fit a float exactly, so the result runs from 0 to just under 1.
    return float(seed_ & 0xffffffu) / float(0x1000000);
}

void ParticleSystem::Emit(int count) {
    const int cap = std::clamp(maxParticles, 1, 2000);
    // Cuts the count to the room left: with a cap of 200 and 195 alive, at most 5 are added. If
    // maxParticles was lowered below the number alive, this goes negative and nothing is emitted.
    count = std::min(count, cap - int(particles_.size()));
    if (count <= 0) return;
    const Matrix4 m = transform().LocalToWorld();
    const Vector3 origin(m[3]);
    // The w of 0 leaves out the object's position, so only its rotation and scale act on the
    // direction.
    Vector3 dir = Vector3(m * Vector4(direction, 0));
    float len = glm::length(dir);
    dir = len > 1e-6f && std::isfinite(len) ? dir / len : Vector3(0, 1, 0);
    const float sp = std::clamp(Finite(spread, 0), 0.f, 1.f);
    const float life = std::max(Finite(lifetime, 1), 0.01f);
    for (int i = 0; i < count; ++i) {
        // The same r shifts both the start and the heading, so particles spread outwards from the
        // side they start on.
        Vector3 r(Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1);
        Particle p;
        p.position = origin + r * std::max(Finite(radius, 0), 0.f);
        Vector3 v = dir + r * (sp * 2);
        float vl = glm::length(v);
        v = vl > 1e-6f ? v / vl : dir;
        p.velocity = v * Finite(startSpeed, 0) * (0.75f + 0.5f * Random01());
        // Jitter only shortens: a lifetime of 1.5 with jitter 0.3 gives lives from about 1.05 to
        // 1.5 seconds.
        p.life = life * (1 - std::clamp(Finite(lifetimeJitter, 0), 0.f, 1.f) * Random01());
        p.size = 0.8f + 0.4f * Random01();
        p.spin = Random01();
        particles_.push_back(p);
    }
}

void ParticleSystem::Step(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // Exponential decay keeps the factor between 0 and 1, so a long step cannot make drag reverse
    // the velocity.
    const float k = std::exp(-std::max(Finite(drag, 0), 0.f) * dt);
    const Vector3 g(0, -Finite(gravity, 0) * dt, 0);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity * k + g;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    // At 10 a second and steps of 0.016 s each step owes 0.16, so the seventh reaches 1.12, emits
    // one and carries 0.12.
    owed_ += std::clamp(Finite(emissionRate, 0), 0.f, 1000.f) * dt;
    const int n = int(owed_);
    owed_ -= float(n);
    Emit(n);
}

void ParticleSystem::Update() {
    Step(Time::DeltaTime());
}

}  // namespace eng

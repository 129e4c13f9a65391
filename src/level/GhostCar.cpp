#include "level/GhostCar.h"

#include "core/Describe.h"
#include "core/PrefKeys.h"
#include "level/GameplayScript.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SortingGroup.h"

void GhostCar::Describe(eng::Schema<GhostCar>& s) {
    SR_FIELDS(s, GhostCar, material);
}
SR_REGISTER_COMPONENT(GhostCar)

void GhostCar::Update() {
    GameplayScript* gs = GameplayScript::gsh.Get();
    if (!gs || !gs->BUS) return;
    if (!tried_) {
        // The level controller has set the level up by its first frame, before this one.
        tried_ = true;
        if (PrefKeys::Ghost.Get() == 0) return;
        run_ = GhostRun::Load(gs->levelNumber);
        if (!run_) return;
        Build(*gs->BUS);
    }
    if (!body_) return;
    if (gs->IsGameStarted && !gs->isGameComplete) time_ += eng::Time::DeltaTime();
    const GhostSample pose = run_->At(time_);
    body_->transform().SetPositionAndRotation(pose.position, pose.rotation);
}

// Every shape of the vehicle, where it sits on the vehicle, in the ghost's surface.
void GhostCar::Build(eng::GameObject& vehicle) {
    eng::Engine& e = gameObject().GetEngine();
    eng::GameObject* body = e.CreateObject("GhostBody");
    body_ = body;
    // One see-through body: its parts blend as one, behind or before the player's glass.
    body->AddComponent<eng::SortingGroup>();
    const eng::Transform& root = vehicle.transform();
    const eng::Quaternion inverse = glm::inverse(root.Rotation());
    for (eng::MeshRenderer* shape : vehicle.GetComponentsInChildren<eng::MeshRenderer>()) {
        if (!shape->IsActiveAndEnabled()) continue;
        const eng::Transform& t = shape->transform();
        // A name of its own, so that nothing looking the vehicle's parts up by name finds these.
        eng::GameObject* copy = e.CreateObject("Ghost" + shape->gameObject().Name());
        copy->transform().SetParent(&body->transform(), false);
        copy->transform().SetLocalPosition(root.InverseTransformPoint(t.Position()));
        copy->transform().SetLocalRotation(inverse * t.Rotation());
        copy->transform().SetLocalScale(t.LossyScale() / root.LossyScale());
        auto* r = copy->AddComponent<eng::MeshRenderer>();
        r->mesh = shape->mesh;
        r->size = shape->size;
        r->segments = shape->segments;
        r->heights = shape->heights;
        r->heightResolution = shape->heightResolution;
        r->skirt = shape->skirt;
        r->castShadows = false;
        r->receiveShadows = false;
        r->materials.assign(std::max<size_t>(shape->materials.size(), 1), material);
    }
    const GhostSample start = run_->At(0);
    body->transform().SetPositionAndRotation(start.position, start.rotation);
}

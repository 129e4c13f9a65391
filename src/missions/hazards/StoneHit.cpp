/*
 * Turns a stone's collision with a "Car" collider into a level failure: OnCollisionEnter records
 * what was hit, MakeExplosion freezes the vehicle and shows the effect, and ShowGameover follows
 * after a delay. The isExplode flag and Car are static, so all stones share them and the first hit
 * blocks the others.
 */
#include "missions/hazards/StoneHit.h"

#include "core/Describe.h"
#include "core/Require.h"
#include "core/SoundGates.h"
#include "level/GameplayScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

bool StoneHit::isExplode = false;
eng::Ref<eng::GameObject> StoneHit::Car;

void StoneHit::Describe(eng::Schema<StoneHit>& s) {
    SR_FIELDS(s, StoneHit, explosion);
    SR_OPERATIONS(s, StoneHit, MakeExplosion, ShowGameover);
}
SR_REGISTER_COMPONENT(StoneHit)

void StoneHit::Start() {
    // A static outlives the stones of one level, so without this reset an earlier explosion would
    // keep new stones from exploding.
    isExplode = false;
}

void StoneHit::OnCollisionEnter(eng::Collision& c) {
    if (isExplode || !c.collider || !c.collider->gameObject().CompareTag("Car")) return;
    Car = &c.collider->gameObject();
    // The hit collider is a child of the vehicle: its body is the one to freeze.
    hitBody_ = c.collider->attachedRigidbody();
    MakeExplosion();
}

void StoneHit::MakeExplosion() {
    isExplode = true;
    // hitBody_ is empty when MakeExplosion is called without a collision on this stone; the body
    // is then looked up from the shared Car.
    eng::Rigidbody* rb =
        hitBody_ ? hitBody_.Get() : (Car ? Car->GetComponentInParent<eng::Rigidbody>() : nullptr);
    if (rb) rb->SetIsKinematic(true);
    if (SR_REQUIRE(explosion) && Car)
        eng::Instantiate(explosion->gameObject(), Car->transform().Position(), Car->transform().Rotation())
            ->SetActive(true);
    if (eng::GameObject* snd = eng::GameObject::Find("ExplosionSound"))
        PlayEffect(snd->GetComponent<eng::AudioSource>());
    Invoke("ShowGameover", kFailDelay);
}

void StoneHit::ShowGameover() {
    GameplayScript* gs = GameplayScript::gsh.Get();
    if (!gs || gs->HasEnded()) return;  // completed or failed meanwhile: nothing more to say
    gs->ShowGameOverDialog();
}

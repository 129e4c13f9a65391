#pragma once
// What the passenger's two zones share: who may fill their bars, the bar itself, handing the
// vehicle to a cut-scene and back, the vehicle the cut-scene shows and its length.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace eng {
class Collider;
class GameObject;
class Image;
class Rigidbody;
}  // namespace eng

// The pick-up and the drop-off: the player stands the vehicle in the zone until its bar is full,
// then the lady's cut-scene plays with a look-alike of the vehicle while the vehicle itself is
// hidden and held.
class PassengerZone : public eng::Behaviour {
  public:
    bool isParked = false;                             // the cut-scene has started; never reset
    eng::Ref<eng::Image> parkingfill;                  // the fill bar, 0 to 1
    eng::Ref<eng::GameObject> PlayerTaxi;              // empty: the level's vehicle
    eng::Ref<eng::GameObject> FakeCar;                 // the cut-scene vehicle, "Take 001"
    std::vector<eng::Ref<eng::GameObject>> FakeCars;   // by vehicle number: the driven one's look
    eng::Ref<eng::GameObject> MainCamera;              // empty: the level's driving camera
    eng::Ref<eng::GameObject> PassengerPickingCamera;  // the cut-scene camera
    eng::Ref<eng::GameObject> Passenger;               // the lady

    static void Describe(eng::Schema<PassengerZone>& s);
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    // The bar is full: the cut-scene begins, once.
    virtual void PickPassenger() = 0;

    bool IsFilling() const { return startFilling && !isParked; }
    float Fill() const { return fill_; }

  protected:
    // Hands the vehicle to the cut-scene: the driving controls and the arrow go, the vehicle is
    // held and hidden and its look-alike shown in FakeCar, the bar and the zone's marker are put
    // away and the cut-scene camera takes over. False, doing nothing, once it has begun.
    bool BeginCutScene(const eng::Ref<eng::GameObject>& arrow);
    // Calls `operation` when the cut-scene vehicle's clip has played.
    void AfterCutScene(const char* operation);
    // Hands the vehicle back, once, after the cut-scene: the lady and the look-alike go, the
    // vehicle is shown and free, and `camera` takes over from the cut-scene's. False, doing
    // nothing, before the cut-scene, after it, and once the level has ended.
    bool EndCutScene(eng::GameObject* camera);
    bool CutSceneDone() const { return done_; }

  private:
    bool startFilling = false;  // a "Car" collider of the player vehicle is inside
    bool done_ = false;
    float fill_ = 0;
};

namespace passenger {

// The one clip of the cut-scene vehicle, and the lady's boarding.
inline constexpr const char* kClip = "Take 001";
// The lady getting out and walking off; without it, her boarding plays backwards.
inline constexpr const char* kOutClip = "StepOut";
inline constexpr float kFillRate = 0.3f;       // of the bar per second: about 3.3 s to fill
inline constexpr float kStoppedSpeed = 1;      // km/h of "CarSpeed" below which the vehicle stands
inline constexpr float kMissingClipDelay = 1;  // s, when the cut-scene vehicle has no clip

// A "Car" collider of the player vehicle (the level's driven vehicle, when it has one): a
// traffic or parked vehicle carrying the same tag fills nothing.
bool IsPlayerCar(const eng::Collider& other);

// One frame of a bar: grows while `filling` and the vehicle stands, else drops to 0. Returns
// true when the bar was already full at the start of this frame (the zone triggers now), so a
// bar that reaches 1 triggers on the next frame.
bool StepBar(float& fill, bool filling, const eng::Ref<eng::Image>& bar);
// Empties the bar and puts it away with the zone's marker while the cut-scene plays: the
// interface layer it alone is drawn on, or else the bar itself.
void PutAwayBar(const eng::Ref<eng::Image>& bar);

// The driven vehicle's visible body: the designer's, else the level's vehicle.
eng::GameObject* Taxi(const eng::Ref<eng::GameObject>& set);
// The body that stops dead: on the taxi's parent, else on the taxi itself.
eng::Rigidbody* TaxiBody(eng::GameObject* taxi);
void FreezeTaxi(eng::GameObject* taxi, bool frozen);
// The driving camera: the designer's, else the level controller's.
eng::GameObject* DrivingCamera(const eng::Ref<eng::GameObject>& set);
// The guidance arrow: the designer's, else the object tagged "arrow".
eng::GameObject* Arrow(const eng::Ref<eng::GameObject>& set);

// The cut-scene vehicle that looks like the driven vehicle: the entry of `fakeCars` (indexed by
// vehicle number, as the gameplay scene's vehicle list) for the taxi's number, else `fakeCar`.
eng::GameObject* CutSceneVehicle(const eng::Ref<eng::GameObject>& fakeCar,
                                 const std::vector<eng::Ref<eng::GameObject>>& fakeCars,
                                 eng::GameObject* taxi);

// The cut-scene's length: "Take 001" on the cut-scene vehicle. Without it, a log line naming
// the zone and a short default.
float CutSceneLength(const eng::Ref<eng::GameObject>& fakeCar, const std::string& who);

// Shows the objective dialog with one of the texts, each with equal chance; confirming it
// brings the driving controls back.
void ShowObjective(const char* const* texts, int count);

// True when the level has already ended: a late cut-scene step then does nothing.
bool LevelEnded();

}  // namespace passenger

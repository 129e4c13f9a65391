/*
 * Turns driver input into wheel torques, brakes and steering angles. Start prepares the wheel
 * list, the axle pairs and the preset; after that each FixedUpdate picks its input, reduces the
 * pedals to one motor and one brake command, limits them by speed and grip, and writes them to the
 * colliders. Anti-roll and downforce then act on the body, and LateUpdate copies the wheel poses
 * to the meshes. The axle pairs and traction_ refer to wheels by index, so the list must keep its
 * order and size after Start.
 */
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/vehicle/DrivingInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace eng {

void VehicleWheel::Describe(Schema<VehicleWheel>& s) {
    SR_FIELDS(s, VehicleWheel, collider, mesh, steer, drive, handBrake);
}

namespace {
[[maybe_unused]] const bool kEnums =
    RegisterEnum<DriveType>(
        {{"Front", DriveType::Front}, {"Rear", DriveType::Rear}, {"All", DriveType::All}}) &&
    RegisterEnum<VehiclePreset>({{"Custom", VehiclePreset::Custom},
                                 {"Truck", VehiclePreset::Truck},
                                 {"Bus", VehiclePreset::Bus},
                                 {"Car", VehiclePreset::Car}});
// Speed fields are in km/h while the physics works in m/s: divide by this going in, multiply
// coming out.
constexpr float kKmh = 3.6f;
// Faster than this against the chosen direction, a pedal brakes before it drives.
constexpr float kDirectionChangeSpeed = 0.5f;
}  // namespace

void VehicleController::Describe(Schema<VehicleController>& s) {
    SR_FIELDS(s, VehicleController, preset, wheels, drive, maxMotorTorque, torqueCurve, maxSpeed,
              maxReverseSpeed, brakeTorque, handBrakeTorque, engineBrakeTorque, maxSteerAngle,
              highSpeedSteerAngle, steerLateralAcceleration, steerSpeed, steerRampTime, steerReturnRate,
              centerOfMassOffset, antiRoll, downforce, autoHoldSpeed, tractionControl, cabViewOffset);
    SR_OPERATIONS(s, VehicleController, ResetUpright, TakeControl);
}

void VehicleController::Start() {
    body_ = gameObject().GetComponent<Rigidbody>();
    if (!body_)
        Log::Warning("VehicleController on '" + gameObject().Name() + "' needs a Rigidbody on its object");
    // The order matters: FindWheels drops entries without a collider, which FindAxles and
    // ApplyPreset dereference unchecked, and ApplyPreset also needs body_ for the mass.
    FindWheels();
    FindAxles();
    if (preset != VehiclePreset::Custom) ApplyPreset(preset);
    if (body_ && centerOfMassOffset != Vector3(0))
        body_->SetCenterOfMass(body_->CenterOfMass() + centerOfMassOffset);
}

void VehicleController::FindWheels() {
    if (!wheels.empty()) {
        wheels.erase(
            std::remove_if(wheels.begin(), wheels.end(), [](const VehicleWheel& w) { return !w.collider; }),
            wheels.end());
    } else {
        const auto found = gameObject().GetComponentsInChildren<WheelCollider>();
        if (found.empty()) return;
        float lo = 1e9f, hi = -1e9f;
        for (WheelCollider* w : found) {
            const float z = transform().InverseTransformPoint(w->transform().Position()).z;
            lo = std::min(lo, z);
            hi = std::max(hi, z);
        }
        // Wheels in the front quarter of the wheel span count as the front axle. With axles at z =
        // 2, -3 and -4 the limit is 2 - 0.25 * 6 = 0.5, so both rear axles stay unsteered. A span
        // of 10 cm or less has no front axle.
        const float frontAxle = hi - 0.25f * (hi - lo);
        for (WheelCollider* w : found) {
            VehicleWheel vw;
            vw.collider = w;
            const bool front =
                hi - lo > 0.1f && transform().InverseTransformPoint(w->transform().Position()).z > frontAxle;
            vw.steer = front;
            // For Front and Rear the two comparisons must agree: Rear makes the first one false,
            // which selects the wheels that are not in front.
            vw.drive = drive == DriveType::All || (drive == DriveType::Front) == front;
            vw.handBrake = !front;
            wheels.push_back(vw);
        }
    }
    // Starts each wheel at full traction, at the same index as in wheels.
    traction_.assign(wheels.size(), 1.f);
}

void VehicleController::FindAxles() {
    // Wheels side by side (within 30 cm along the vehicle) share an axle; the outermost pair
    // gets the anti-roll bar.
    axles_.clear();
    std::vector<bool> used(wheels.size(), false);
    for (size_t i = 0; i < wheels.size(); ++i) {
        if (used[i]) continue;
        const Vector3 pi = transform().InverseTransformPoint(wheels[i].collider->transform().Position());
        int left = -1, right = -1;
        // Starting from 0 means a left wheel needs x < 0 and a right wheel x > 0. Twin wheels at
        // -1.1, -0.8, 0.8 and 1.1 pair as -1.1 with 1.1, while a lone centre wheel forms no axle.
        float minX = 0, maxX = 0;
        for (size_t j = i; j < wheels.size(); ++j) {
            const Vector3 pj = transform().InverseTransformPoint(wheels[j].collider->transform().Position());
            if (std::fabs(pj.z - pi.z) > 0.3f) continue;
            used[j] = true;
            if (pj.x < minX) minX = pj.x, left = int(j);
            if (pj.x > maxX) maxX = pj.x, right = int(j);
        }
        if (left >= 0 && right >= 0) axles_.emplace_back(left, right);
    }
    // Wheelbase: from the steering wheels to the others, along the vehicle.
    float steerZ = 0, fixedZ = 0;
    int ns = 0, nf = 0;
    for (const VehicleWheel& w : wheels) {
        const float z = transform().InverseTransformPoint(w.collider->transform().Position()).z;
        (w.steer ? steerZ : fixedZ) += z;
        ++(w.steer ? ns : nf);
    }
    // Averages each group, so steering wheels at z = 2 and fixed axles at -3 and -4 give 5.5 m. If
    // no wheel steers, or all do, the previous value stays.
    if (ns > 0 && nf > 0) wheelbase_ = std::max(0.5f, std::fabs(steerZ / float(ns) - fixedZ / float(nf)));
}

void VehicleController::ApplyPreset(VehiclePreset p) {
    preset = p;
    if (p == VehiclePreset::Custom) return;
    const HandlingPreset& h = HandlingPreset::For(p);
    // Without a body the torques are worked out for 1000 kg.
    const float mass = body_ ? body_->Mass() : 1000.f;
    float radius = 0.f;
    int driven = 0;
    for (const VehicleWheel& w : wheels) {
        radius += w.collider->radius;
        driven += w.drive ? 1 : 0;
    }
    const int n = std::max<int>(1, int(wheels.size()));
    radius = wheels.empty() ? 0.5f : radius / float(n);
    driven = std::max(1, driven);
    maxSpeed = h.maxSpeed;
    maxReverseSpeed = h.maxReverseSpeed;
    // Force is mass times acceleration, and torque is force times wheel radius. At 10000 kg, 0.5 m
    // and 1.3 m/s^2 this gives 6500 N*m for the whole vehicle. The brake fields are per wheel,
    // hence their division by the wheel count, or by the driven wheels for engine braking.
    maxMotorTorque = h.acceleration * mass * radius;
    brakeTorque = h.braking * mass * radius / float(n);
    handBrakeTorque = h.handBraking * mass * radius / float(n);
    engineBrakeTorque = h.engineBraking * mass * radius / float(driven);
    maxSteerAngle = h.maxSteerAngle;
    highSpeedSteerAngle = h.highSpeedSteerAngle;
    steerLateralAcceleration = h.steerLateralAcceleration;
    steerSpeed = h.steerSpeed;
    steerRampTime = h.steerRampTime;
    downforce = h.downforce;
    // An empty curve puts TorqueShare back on its built-in fall-off.
    torqueCurve.clear();
    // Springs that bounce at the preset's frequency and rest at mid-travel.
    const float sprung = mass / float(n);
    const float omega = 2.f * math::kPi * h.springHz;
    float spring = 0;
    for (VehicleWheel& vw : wheels) {
        WheelCollider& w = *vw.collider;
        const float travel = std::max(w.suspensionDistance, 0.05f);
        // From k = m * omega^2 the sag under weight is 9.81 / omega^2, whatever the mass: about
        // 0.147 m at 1.3 Hz. With 0.3 m of travel the target is about 0.01; with 0.2 m it would be
        // -0.24, so the spring is stiffened below.
        float k = sprung * omega * omega;
        const float sag = sprung * 9.81f / k;
        float target = 0.5f - sag / travel;
        if (target < 0) {
            // Too soft for this travel: stiffen so the weight takes 60 % of it.
            k = sprung * 9.81f / (0.6f * travel);
            target = 0;
        }
        // The damper is a fraction of critical damping, 2 * sqrt(k * m), taken from the final k so
        // that a stiffened spring keeps the same damping ratio.
        w.suspensionSpring = {k, 2.f * h.dampingRatio * std::sqrt(k * sprung), target};
        w.forwardFriction = h.forward;
        w.sidewaysFriction = h.sideways;
        w.forceAppPointDistance = h.forceAppShare * w.radius;
        spring = std::max(spring, k);
    }
    // Scaled from the stiffest wheel spring, so the bars keep pace with the vehicle's mass.
    antiRoll = h.antiRollShare * spring;
}

void VehicleController::TakeControl() {
    gameObject().GetEngine().Get<DrivingInput>().SetDriven(this);
}

bool VehicleController::IsDriven() const {
    return gameObject().GetEngine().Get<DrivingInput>().Driven() == this;
}

// Holds for one physics step only: FixedUpdate clears the flag once it has used the input, so an
// autopilot calls this again for each step. A second call before that step replaces the first.
void VehicleController::DriveBy(const DriverInput& input) {
    override_ = input;
    overridePending_ = true;
}

float VehicleController::SpeedKmh() const {
    return body_ ? glm::length(body_->Velocity()) * kKmh : 0.f;
}

float VehicleController::ForwardSpeed() const {
    return body_ ? glm::dot(body_->Velocity(), transform().Forward()) : 0.f;
}

// At or above top speed the pull is zero, whatever the curve says. With no curve, 0.9 of top speed
// gives (1 - 0.9) / 0.2 = half torque. Curve points must be in ascending x, as the first one at or
// beyond x ends the search.
float VehicleController::TorqueShare(float x) const {
    if (x >= 1.f) return 0.f;
    if (torqueCurve.empty()) return x < 0.8f ? 1.f : (1.f - x) / 0.2f;
    if (x <= torqueCurve.front().x) return std::clamp(torqueCurve.front().y, 0.f, 1.f);
    for (size_t i = 1; i < torqueCurve.size(); ++i) {
        const Vector2 a = torqueCurve[i - 1], b = torqueCurve[i];
        if (x <= b.x) {
            // Two points at the same x would divide by zero; the later one is used instead.
            const float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 1.f;
            return std::clamp(a.y + (b.y - a.y) * t, 0.f, 1.f);
        }
    }
    return std::clamp(torqueCurve.back().y, 0.f, 1.f);
}

float VehicleController::SteerLock(float speed) const {
    const float low = std::clamp(highSpeedSteerAngle, 0.f, maxSteerAngle);
    if (steerLateralAcceleration <= 0) {
        // Even fall-off: at 40 of 80 km/h, locks of 32 and 2 degrees give 17.
        const float share = std::clamp(speed / std::max(maxSpeed / kKmh, 0.1f), 0.f, 1.f);
        return math::Lerp(maxSteerAngle, low, share);
    }
    // A turn of radius wheelbase / tan(lock) at this speed pulls v^2 / radius sideways: keep that
    // at steerLateralAcceleration, so a heavy vehicle cannot be flung round at speed.
    if (speed < 0.1f) return maxSteerAngle;
    // With a 5.5 m wheelbase and 6 m/s^2, 20 m/s allows atan(33 / 400), about 4.7 degrees. At 5
    // m/s the formula gives about 53, which the clamp cuts to maxSteerAngle.
    const float lock = std::atan(steerLateralAcceleration * wheelbase_ / (speed * speed)) * math::kRad2Deg;
    return std::clamp(lock, low, maxSteerAngle);
}

float VehicleController::SteerRate(float lock, float target) const {
    float rate = steerSpeed;
    // Reaching the current lock takes at least the ramp time: a lock of 4.7 degrees over 0.7 s
    // turns at about 6.7 degrees per second, far below a steerSpeed of 45.
    if (steerRampTime > 0) rate = std::min(rate, lock / std::clamp(steerRampTime, 0.05f, 2.f));
    // Letting go, or steering the other way: the wheels come back as a self-centring wheel does.
    const bool returning = std::fabs(target) < std::fabs(steer_) || target * steer_ < 0;
    if (returning) rate *= std::max(steerReturnRate, 1.f);
    return std::max(rate, 1.f);
}

void VehicleController::FixedUpdate() {
    DrivingInput& controls = gameObject().GetEngine().Get<DrivingInput>();
    VehicleController* driven = controls.Driven();
    // The first enabled vehicle to run its step claims the controls; the others then find it
    // driven and leave them alone.
    if (!driven || !driven->IsActiveAndEnabled()) {
        // The driven vehicle is gone or hidden (a hand-over): the controls come to this one.
        controls.SetDriven(this);
        driven = this;
    }
    const bool isDriven = driven == this;
    if (!body_ || wheels.empty()) return;

    // A pending DriveBy input beats the controls even on the driven vehicle. Other vehicles get a
    // default DriverInput.
    const DriverInput in = overridePending_ ? override_ : (isDriven ? controls.Read() : DriverInput{});
    overridePending_ = false;
    const float dt = Time::DeltaTime();
    const float v = ForwardSpeed();

    // Pedals to a motor command (-1..1) and a brake command (0..1).
    float motor = 0, brake = std::clamp(in.brake, 0.f, 1.f);
    const float throttle = std::clamp(in.throttle, 0.f, 1.f);
    const float gear = in.reverseGear ? -1.f : 1.f;
    if (throttle > 0) {
        // Throttle against the motion brakes first: in forward gear while rolling back at 2 m/s,
        // the pedal goes to the brake until the speed is within 0.5 m/s.
        if (v * gear < -kDirectionChangeSpeed)
            brake = std::max(brake, throttle);
        else
            motor = gear * throttle;
    }
    // There is no lower limit on v, so the held brake keeps driving backwards once reversing has
    // begun. Requiring motor == 0 lets the throttle win when both pedals are down.
    if (in.brakeReverses && brake > 0 && v < kDirectionChangeSpeed && motor == 0) {
        motor = -brake;
        brake = 0;
    }
    if (in.handBrake) motor = 0;
    // Tested after the pedals are resolved, so a brake that has become reverse drive does not
    // count as parked. 2 km/h is about 0.56 m/s.
    const bool parked = motor == 0 && brake == 0 && !in.handBrake && std::fabs(v) < autoHoldSpeed / kKmh;
    if (parked) brake = 1;
    motor_ = motor;
    braking_ = in.handBrake ? 1.f : brake;

    // The engine's pull falls with the driven wheels' speed, so a spinning wheel cannot run away.
    float rim = 0;
    int driven_n = 0;
    for (const VehicleWheel& w : wheels)
        if (w.drive && w.collider) {
            rim += std::fabs(w.collider->AngularVelocity() * w.collider->radius);
            ++driven_n;
        }
    rim = driven_n ? rim / float(driven_n) : 0.f;
    const float top = (motor >= 0 ? maxSpeed : maxReverseSpeed) / kKmh;
    // Uses the faster of body and rims. With a top speed of 80 km/h (22.2 m/s), wheels spinning at
    // 20 m/s on a slow vehicle are at 0.9 and get half torque.
    const float share = TorqueShare(std::max(std::fabs(v), rim) / std::max(top, 0.1f));

    // Steering: less lock at speed, and the wheels turn slower as the lock shrinks.
    const float lock = SteerLock(std::fabs(v));
    // An angle input is in degrees and is cut at the lock; a steer input is a fraction of the
    // lock.
    const float target =
        in.steerByAngle ? std::clamp(in.steerAngle, -lock, lock) : std::clamp(in.steer, -1.f, 1.f) * lock;
    steer_ = math::MoveTowards(steer_, target, SteerRate(lock, target) * dt);

    for (size_t i = 0; i < wheels.size(); ++i) {
        const VehicleWheel& vw = wheels[i];
        if (!vw.collider) continue;  // a wheel destroyed during play
        WheelCollider& w = *vw.collider;
        w.steerAngle = vw.steer ? steer_ : 0.f;
        float torque = 0, hold = brake * brakeTorque;
        if (vw.drive && driven_n > 0) {
            torque = motor * maxMotorTorque / float(driven_n) * share;
            WheelHit hit;
            // Slip is signed along the torque, so only spinning in the driving direction counts,
            // in reverse too. Traction drops to 0.6, 0.36, 0.216 and then the floor of 0.2 in
            // successive steps, and recovers by 2 per second, 0.4 s from floor to full.
            if (tractionControl && torque != 0 && w.GetGroundHit(hit) &&
                hit.forwardSlip * (torque > 0 ? 1.f : -1.f) > w.forwardFriction.extremumSlip)
                traction_[i] = std::max(0.2f, traction_[i] * 0.6f);
            else
                traction_[i] = std::min(1.f, traction_[i] + 2.f * dt);
            torque *= traction_[i];
            if (motor == 0) hold += engineBrakeTorque;
        }
        // Takes the larger torque instead of adding them. Wheels without a hand brake still get
        // the full foot brake.
        if (in.handBrake) hold = std::max(hold, vw.handBrake ? handBrakeTorque : brakeTorque);
        w.motorTorque = torque;
        w.brakeTorque = hold;
    }
    AntiRoll();
    if (downforce > 0 && !body_->IsKinematic()) {
        const float speed = glm::length(body_->Velocity());
        // Grows with speed squared along the body's own down: a downforce of 1.5 at 20 m/s presses
        // with 600 N.
        body_->AddForce(-transform().Up() * downforce * speed * speed);
    }
}

void VehicleController::AntiRoll() {
    if (antiRoll <= 0 || body_->IsKinematic()) return;
    for (auto [l, r] : axles_) {
        // The pairs are fixed at Start, so a wheel destroyed since then takes its whole axle out.
        if (!wheels[size_t(l)].collider || !wheels[size_t(r)].collider) continue;
        WheelCollider& left = *wheels[size_t(l)].collider;
        WheelCollider& right = *wheels[size_t(r)].collider;
        const bool gl = left.IsGrounded(), gr = right.IsGrounded();
        if (!gl && !gr) continue;
        // Leaning onto one side compresses it: push that side up and the other down.
        const float force = (left.Compression() - right.Compression()) * antiRoll;
        // A wheel in the air has no ground to push against, so its side gets no force. With 5 cm
        // more compression on the left and antiRoll at 40000, the left goes up and the right down
        // with 2000 N each.
        if (gl) body_->AddForceAtPosition(left.transform().Up() * force, left.transform().Position());
        if (gr) body_->AddForceAtPosition(right.transform().Up() * -force, right.transform().Position());
    }
}

void VehicleController::LateUpdate() {
    for (const VehicleWheel& w : wheels) {
        if (!w.mesh || !w.collider) continue;
        Vector3 p;
        Quaternion q;
        w.collider->GetWorldPose(p, q);
        w.mesh->SetPositionAndRotation(p, q);
    }
}

void VehicleController::OnDisable() {
    // No ghost throttle while switched off: the wheels hold instead.
    for (const VehicleWheel& w : wheels)
        if (WheelCollider* c = w.collider.Get()) {
            c->motorTorque = 0;
            c->brakeTorque = brakeTorque;
        }
    // FixedUpdate is what refreshes this, so without the reset Motor() would go on reporting the
    // last command.
    motor_ = 0;
}

void VehicleController::ResetUpright() {
    Transform& t = transform();
    // Keeps only the yaw, which drops the pitch and roll of a tipped vehicle.
    const float heading = t.EulerAngles().y;
    t.SetPositionAndRotation(t.Position() + Vector3(0, 1, 0), math::Euler(Vector3(0, heading, 0)));
    // body_ is filled in Start; the lookup covers a call made before that.
    if (Rigidbody* rb = body_.Get() ? body_.Get() : gameObject().GetComponent<Rigidbody>()) {
        rb->SetVelocity(Vector3(0));
        rb->SetAngularVelocity(Vector3(0));
        rb->WakeUp();
    }
    steer_ = 0;
}

SR_REGISTER_COMPONENT(VehicleController)

}  // namespace eng

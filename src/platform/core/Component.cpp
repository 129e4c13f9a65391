/*
 * Connects a component to its engine and to the operations listed in its TypeInfo. Enabling,
 * routines and delayed calls are passed on to the engine through the owning object, while Call
 * looks up the operation and runs it at once. A component that is not attached has no object or
 * type, so most methods test for that first.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {

// Only the enabled flag is taken over; the rest starts from the defaults in the class. Copying
// hookIndex_ as well would make the copy claim the original's places in the engine's hook lists.
Component::Component(const Component& o) : Object(o), enabled_(o.enabled_) {}

Component::~Component() {
    // Drops scheduled work that still belongs to this component. The engine is looked up without
    // the assert in Current, since a component may be destroyed when there is none.
    if (Engine* e = Engine::CurrentOrNull()) {
        e->StopRoutines(*this);
        e->CancelInvokes(*this, nullptr);
    }
}

const std::string& Component::TypeName() const {
    return type_->name;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // The flag is stored before the engine is told, because the engine reads it to decide whether
    // the component should be live.
    enabled_ = on;
    if (gameObject_) gameObject_->GetEngine().SetComponentEnabled(*this, on);
}

RoutineId Component::StartCoroutine(Routine routine) {
    // Tests the object's activity and not enabled_, so a switched-off component can still start a
    // routine. A refusal returns 0.
    if (!gameObject_ || !gameObject_->ActiveInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     (gameObject_ ? gameObject_->Name() : std::string("?")) + "' is inactive");
        return 0;
    }
    return gameObject_->GetEngine().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    if (gameObject_) gameObject_->GetEngine().StopRoutine(id);
}

void Component::StopAllCoroutines() {
    if (gameObject_) gameObject_->GetEngine().StopRoutines(*this);
}

void Component::Invoke(const std::string& op, float delay) {
    InvokeRepeating(op, delay, -1);
}

void Component::InvokeRepeating(const std::string& op, float delay, float period) {
    // The name is checked when the call is queued, so a misspelt operation is logged here and not
    // after the delay.
    if (!type_ || !type_->FindOperation(op)) {
        Log::Warning("Trying to Invoke method: " + (type_ ? type_->name : std::string("?")) + "." + op +
                     " couldn't be called.");
        return;
    }
    gameObject_->GetEngine().AddInvoke(*this, op, delay, period);
}

void Component::CancelInvoke() {
    if (gameObject_) gameObject_->GetEngine().CancelInvokes(*this, nullptr);
}

void Component::CancelInvoke(const std::string& op) {
    if (gameObject_) gameObject_->GetEngine().CancelInvokes(*this, &op);
}

bool Component::IsInvoking(const std::string& op) const {
    return gameObject_ && gameObject_->GetEngine().IsInvoking(*this, op);
}

bool Component::Call(const std::string& op) {
    return Call(op, Arg{});
}

bool Component::Call(const std::string& op, const Arg& arg) {
    const OperationInfo* info = type_ ? type_->FindOperation(op) : nullptr;
    if (!info) {
        Log::Warning((type_ ? type_->name : std::string("?")) + " has no operation '" + op + "'");
        return false;
    }
    // Kinds must be equal, with no conversion: an Int 3 is refused by an operation that takes a
    // Float.
    if (info->arg != arg.Kind()) {
        Log::Warning(type_->name + "." + op + " takes " + ArgKindName(info->arg) + ", was given " +
                     ArgKindName(arg.Kind()));
        return false;
    }
    info->call(*this, arg);
    return true;
}

}  // namespace eng

/*
 * Passes each typed key on to the Prefs store with its name and, on a read, its default. Nothing
 * is cached here, so a Get asks the store again each time. A key family first builds the full name
 * from its number and then works like a single integer key.
 */
#include "core/PrefKeys.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

using eng::Prefs;

int IntKey::Get() const {
    return Prefs::GetInt(name, defaultValue);
}
int IntKey::GetClamped(int lo, int hi) const {
    const int stored = Get();
    const int used = std::clamp(stored, lo, hi);
    // Only the result is clamped, so a bad value warns again on each read: a stored 0 with 1..10
    // gives 1.
    if (used != stored)
        eng::Log::Warning("Stored " + std::string(name) + " = " + std::to_string(stored) + " is outside " +
                          std::to_string(lo) + ".." + std::to_string(hi) + "; using " + std::to_string(used));
    return used;
}
void IntKey::Set(int value) const {
    Prefs::SetInt(name, value);
}
bool IntKey::Exists() const {
    return Prefs::HasKey(name);
}
void IntKey::Delete() const {
    Prefs::DeleteKey(name);
}

float FloatKey::Get() const {
    return Prefs::GetFloat(name, defaultValue);
}
void FloatKey::Set(float value) const {
    Prefs::SetFloat(name, value);
}
void FloatKey::SetTransient(float value) const {
    Prefs::SetTransientFloat(name, value);
}
bool FloatKey::Exists() const {
    return Prefs::HasKey(name);
}
void FloatKey::Delete() const {
    Prefs::DeleteKey(name);
}

std::string StringKey::Get() const {
    return Prefs::GetString(name, defaultValue);
}
void StringKey::Set(std::string_view value) const {
    Prefs::SetString(name, value);
}
bool StringKey::Exists() const {
    return Prefs::HasKey(name);
}
void StringKey::Delete() const {
    Prefs::DeleteKey(name);
}

std::string IntKeyFamily::Name(int n) const {
    // The string_view parts are copied into std::string so that + can join them; level 4 of
    // SceneStars gives "scene4Stars".
    return std::string(prefix) + std::to_string(n) + std::string(suffix);
}
int IntKeyFamily::Get(int n) const {
    return Prefs::GetInt(Name(n), defaultValue);
}
void IntKeyFamily::Set(int n, int value) const {
    Prefs::SetInt(Name(n), value);
}
bool IntKeyFamily::Exists(int n) const {
    return Prefs::HasKey(Name(n));
}
void IntKeyFamily::Delete(int n) const {
    Prefs::DeleteKey(Name(n));
}

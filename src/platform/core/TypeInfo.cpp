/*
 * Keeps the table of component types by name and searches a type's fields and operations in order.
 * Registry::Add records a type twice, in a list of all registrations and in a map where the latest
 * one wins, so Problems can still see from the list what the map has overwritten. Both hold plain
 * pointers, so a TypeInfo must outlive its registration and keep its name while registered.
 */
#include "platform/core/TypeInfo.h"

#include <algorithm>
#include <map>

namespace eng {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

static std::map<std::string, TypeInfo*, std::less<>>& Types() {
    // Created on the first call, so static initialisers in other files can register in whatever
    // order they run. std::less<> lets Find search by string_view without building a string.
    static std::map<std::string, TypeInfo*, std::less<>> m;
    return m;
}

// Every registration in order, repeats included: a name taken twice is refused at start-up,
// not silently won by whichever static initialiser ran last.
static std::vector<const TypeInfo*>& Added() {
    static std::vector<const TypeInfo*> v;
    return v;
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() {
    std::vector<const TypeInfo*> v;
    for (auto& [k, t] : Types()) v.push_back(t);
    return v;
}

void Registry::Add(TypeInfo& t) {
    Added().push_back(&t);
    Types()[t.name] = &t;
}

void Registry::Remove(const TypeInfo& t) {
    auto& added = Added();
    added.erase(std::remove(added.begin(), added.end(), &t), added.end());
    auto it = Types().find(t.name);
    // The name may by now belong to another type, whose entry must stay.
    if (it != Types().end() && it->second == &t) Types().erase(it);
    // If A, B and C share a name and C is removed, the loop ends with B, the latest one left.
    for (const TypeInfo* other : added)  // a name it had taken from another goes back
        if (other->name == t.name) Types()[t.name] = const_cast<TypeInfo*>(other);
}

std::vector<std::string> DuplicateNames(const TypeInfo& t) {
    std::vector<std::string> out;
    auto check = [&](const std::vector<std::string>& names, const char* what) {
        // Reported at the first occurrence only: [a, b, a, a] gives one message, at index 0.
        for (size_t i = 0; i < names.size(); ++i)
            if (std::find(names.begin(), names.begin() + long(i), names[i]) == names.begin() + long(i) &&
                std::find(names.begin() + long(i) + 1, names.end(), names[i]) != names.end())
                out.push_back("component " + t.name + ": two " + what + "s named '" + names[i] + "'");
    };
    std::vector<std::string> fields, operations;
    for (auto& f : t.fields) fields.push_back(f.name);
    for (auto& o : t.operations) operations.push_back(o.name);
    check(fields, "field");
    check(operations, "operation");
    return out;
}

std::vector<std::string> Registry::Problems() {
    std::vector<std::string> out;
    const auto& added = Added();
    for (size_t i = 0; i < added.size(); ++i) {
        const auto before = added.begin() + long(i);
        if (std::find(added.begin(), before, added[i]) != before) continue;  // the same class again
        const std::string& name = added[i]->name;
        const bool firstOfName =
            std::none_of(added.begin(), before, [&](const TypeInfo* t) { return t->name == name; });
        // Repeats of one class count too, so a class registered twice is reported as well.
        const auto times =
            std::count_if(added.begin(), added.end(), [&](const TypeInfo* t) { return t->name == name; });
        if (firstOfName && times > 1)
            out.push_back("component name '" + name + "' is registered " + std::to_string(times) + " times");
        for (auto& p : DuplicateNames(*added[i])) out.push_back(p);
    }
    return out;
}

}  // namespace eng

/*
 * Gives read access to a parsed JSON document through small handles that point into the tree's
 * flat node block. A walk starts at Root and goes down by index, key or iteration, and ToJson
 * turns a subtree into a standalone Json value. Asking a node for the wrong kind of value gives an
 * empty result and does not fail, so readers can chain calls without checking between them.
 */
#include "platform/scene/JsonTree.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace eng {

using json_tree_detail::Node;

// size() is 0 for a missing node and for scalars, so the check also keeps Children() from
// following a null node.
JsonNode JsonNode::operator[](std::size_t i) const {
    if (i >= size()) return {};
    return JsonNode(s_, Children() + i);
}

JsonNode JsonNode::find(std::string_view key) const {
    if (!is_object()) return {};
    const Node* first = Children();
    const Node* last = first + size();
    // Bisection relies on the members being sorted by the same byte-wise string_view order used
    // here.
    const Node* at = std::lower_bound(first, last, key, [this](const Node& m, std::string_view k) {
        return Text(m.key, m.KeyLength()) < k;
    });
    // lower_bound gives the first key not less than the wanted one: with members "a" and "c",
    // looking for "b" lands on "c", which must be rejected.
    if (at == last || Text(at->key, at->KeyLength()) != key) return {};
    return JsonNode(s_, at);
}

std::string_view JsonNode::key() const {
    return n_ ? Text(n_->key, n_->KeyLength()) : std::string_view();
}

bool JsonNode::boolean() const {
    return is_boolean() && n_->v.boolean;
}

std::int64_t JsonNode::integer() const {
    switch (kind()) {
        case Kind::Integer:
            return n_->v.integer;
        case Kind::Unsigned:
            return static_cast<std::int64_t>(n_->v.unsignedInteger);
        default:
            return 0;
    }
}

double JsonNode::number() const {
    switch (kind()) {
        case Kind::Integer:
            return static_cast<double>(n_->v.integer);
        case Kind::Unsigned:
            return static_cast<double>(n_->v.unsignedInteger);
        case Kind::Float:
            return n_->v.number;
        default:
            return 0;
    }
}

std::string_view JsonNode::string() const {
    return is_string() ? Text(n_->v.span.start, n_->v.span.length) : std::string_view();
}

Json JsonNode::ToJson() const {
    switch (kind()) {
        case Kind::Null:
            return Json();
        case Kind::Boolean:
            return Json(n_->v.boolean);
        case Kind::Integer:
            return Json(static_cast<Json::number_integer_t>(n_->v.integer));
        case Kind::Unsigned:
            return Json(static_cast<Json::number_unsigned_t>(n_->v.unsignedInteger));
        case Kind::Float:
            return Json(static_cast<Json::number_float_t>(n_->v.number));
        case Kind::String:
            return Json(std::string(string()));
        case Kind::Array: {
            Json a = Json::array();
            auto& elements = a.get_ref<Json::array_t&>();
            elements.reserve(size());
            for (JsonNode e : *this) elements.push_back(e.ToJson());
            return a;
        }
        case Kind::Object: {
            Json o = Json::object();
            auto& members = o.get_ref<Json::object_t&>();
            // Already in key order: each member goes at the end.
            for (JsonNode m : *this) members.emplace_hint(members.end(), std::string(m.key()), m.ToJson());
            return o;
        }
    }
    // Not reached for a valid node: the three kind bits give 0 to 7, and the switch returns for
    // these eight kinds.
    return Json();
}

JsonTree::JsonTree() = default;
JsonTree::~JsonTree() = default;
JsonTree::JsonTree(JsonTree&&) noexcept = default;
JsonTree& JsonTree::operator=(JsonTree&&) noexcept = default;

JsonNode JsonTree::Root() const {
    // The root is stored last, after its descendants, so back() finds it without a separate index.
    if (!s_ || s_->nodes.empty()) return {};
    return JsonNode(s_.get(), &s_->nodes.back());
}

}  // namespace eng

#include "platform/scene/JsonTree.h"
#include "platform/core/Reflection.h"

#include <algorithm>
#include <cstring>

#include "platform/scene/JsonTree.h"

namespace eng {

using json_tree_detail::Node;

JsonNode::Kind JsonNode::kind() const {
    return n_ ? n_->kind : Kind::Null;
}

const Node* JsonNode::Children() const {
    return base_ + n_->v.first;
}

std::size_t JsonNode::size() const {
    return is_array() || is_object() ? n_->length : 0;
}

JsonNode JsonNode::operator[](std::size_t i) const {
    if (i >= size()) return {};
    return JsonNode(base_, Children() + i);
}

JsonNode JsonNode::find(std::string_view key) const {
    if (!is_object()) return {};
    const Node* first = Children();
    const Node* last = first + n_->length;
    const Node* at = std::lower_bound(first, last, key, [](const Node& m, std::string_view k) {
        return std::string_view(m.key, m.keyLength) < k;
    });
    if (at == last || std::string_view(at->key, at->keyLength) != key) return {};
    return JsonNode(base_, at);
}

std::string_view JsonNode::key() const {
    return n_ && n_->key ? std::string_view(n_->key, n_->keyLength) : std::string_view();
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
    return is_string() ? std::string_view(n_->v.text, n_->length) : std::string_view();
}

JsonNode::Iterator JsonNode::begin() const {
    return Iterator(base_, size() ? Children() : nullptr);
}

JsonNode::Iterator JsonNode::end() const {
    return Iterator(base_, size() ? Children() + n_->length : nullptr);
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
            return Json(std::string(n_->v.text, n_->length));
        case Kind::Array: {
            Json a = Json::array();
            auto& elements = a.get_ref<Json::array_t&>();
            elements.reserve(n_->length);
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
    return Json();
}

JsonTree::JsonTree() = default;
JsonTree::~JsonTree() = default;
JsonTree::JsonTree(JsonTree&&) noexcept = default;
JsonTree& JsonTree::operator=(JsonTree&&) noexcept = default;

JsonNode JsonTree::Root() const {
    if (nodes_.empty()) return {};
    return JsonNode(nodes_.data(), &nodes_.back());
}

}  // namespace eng

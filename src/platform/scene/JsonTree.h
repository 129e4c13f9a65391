#pragma once
// A read-only JSON document held in two flat blocks, one of nodes and one of text, for files
// that are read once and walked (scene and prefab files). A Json document makes a heap node
// per member and string; for a big scene those allocations, and freeing them, were most of the
// load. Members of an object are kept sorted by key, so they come in the order Json gives
// them and a key is found by bisection. Only the values a reader needs as Json (field values,
// settings blocks) are made into Json, one at a time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace eng {

enum class JsonKind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

namespace json_tree_detail {
struct Node {
    const char* key = nullptr;  // the member's name, for a member of an object
    union {
        bool boolean;
        std::int64_t integer;
        std::uint64_t unsignedInteger;
        double number;
        const char* text;     // a string
        std::uint32_t first;  // a container: the index of its first child
    } v{};
    std::uint32_t keyLength = 0;
    std::uint32_t length = 0;  // a string's bytes, a container's children
    JsonKind kind = JsonKind::Null;
};
}  // namespace json_tree_detail

// One value of a JsonTree, or none (what find gives for a missing key). Cheap to copy; valid
// as long as its tree.
class JsonNode {
  public:
    using Kind = JsonKind;

    JsonNode() = default;
    explicit operator bool() const { return n_ != nullptr; }

    Kind kind() const;
    bool is_null() const { return kind() == Kind::Null; }
    bool is_boolean() const { return kind() == Kind::Boolean; }
    bool is_number_integer() const { return kind() == Kind::Integer || kind() == Kind::Unsigned; }
    bool is_number() const { return is_number_integer() || kind() == Kind::Float; }
    bool is_string() const { return kind() == Kind::String; }
    bool is_array() const { return kind() == Kind::Array; }
    bool is_object() const { return kind() == Kind::Object; }

    // Elements of an array or members of an object; 0 for anything else.
    std::size_t size() const;
    // The i-th element, or the i-th member in key order.
    JsonNode operator[](std::size_t i) const;
    // The member of that name; none when absent or when this is not an object.
    JsonNode find(std::string_view key) const;
    bool contains(std::string_view key) const { return bool(find(key)); }
    // The name of a member of an object ("" for anything else).
    std::string_view key() const;

    // The value as Json's get<> would give it (false, 0 or "" for a value of another kind;
    // integer() reads only integers).
    bool boolean() const;
    std::int64_t integer() const;
    double number() const;
    std::string_view string() const;

    // The value as Json, equal to what Json's own parser makes of the same text.
    Json ToJson() const;

    class Iterator {
      public:
        Iterator(const json_tree_detail::Node* base, const json_tree_detail::Node* n) : base_(base), n_(n) {}
        JsonNode operator*() const { return JsonNode(base_, n_); }
        Iterator& operator++() {
            ++n_;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return n_ != o.n_; }

      private:
        const json_tree_detail::Node* base_;
        const json_tree_detail::Node* n_;
    };
    // Elements, or members in key order.
    Iterator begin() const;
    Iterator end() const;

  private:
    friend class JsonTree;
    JsonNode(const json_tree_detail::Node* base, const json_tree_detail::Node* n) : base_(base), n_(n) {}
    const json_tree_detail::Node* Children() const;

    const json_tree_detail::Node* base_ = nullptr;
    const json_tree_detail::Node* n_ = nullptr;
};

class JsonTree {
  public:
    JsonTree();
    ~JsonTree();
    JsonTree(JsonTree&&) noexcept;
    JsonTree& operator=(JsonTree&&) noexcept;

    // The document's value; none before a successful parse.
    JsonNode Root() const;

  private:
    friend bool ParseJsonText(std::string_view text, JsonTree& out, std::string& error);
    std::vector<json_tree_detail::Node> nodes_;  // children of a container side by side; the root last
    std::vector<std::unique_ptr<char[]>> text_;  // strings and keys, not terminated
};

// Reads text by the same strict rules, and with the same messages, as the Json overload in
// JsonText.h.
bool ParseJsonText(std::string_view text, JsonTree& out, std::string& error);

}  // namespace eng

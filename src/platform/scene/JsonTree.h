#pragma once
// A read-only JSON document held in two flat blocks, one of nodes and one of text, for files
// that are read once and walked (scene and prefab files). A Json document makes a heap node
// per member and string; for a big scene those allocations, freeing them, and the cache misses
// of walking them were most of the load. A node is 16 bytes. Members of an object are kept
// sorted by key, so they come in the order Json gives them and a key is found by bisection.
// Only the values a reader needs as Json (field values, settings blocks) are made into Json,
// one at a time.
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
    std::uint32_t key = 0;      // a member's name: where it starts in the text block
    std::uint32_t keyKind = 0;  // the name's length << 3 | the kind
    union {
        bool boolean;
        std::int64_t integer;
        std::uint64_t unsignedInteger;
        double number;
        struct {
            std::uint32_t start;  // a string: where it starts in the text block; a container: its first child
            std::uint32_t length;  // a string's bytes; a container's children
        } span;
    } v{};

    JsonKind Kind() const { return JsonKind(keyKind & 7u); }
    std::uint32_t KeyLength() const { return keyKind >> 3; }
};
static_assert(sizeof(Node) == 16);

// Behind a pointer, so that views stay valid when the tree is moved.
struct Storage {
    std::vector<Node> nodes;  // children of a container side by side; the root last
    std::unique_ptr<char[]> text;
    std::size_t textSize = 0;
};

}  // namespace json_tree_detail

// One value of a JsonTree, or none (what find gives for a missing key). Cheap to copy; valid
// as long as its tree.
class JsonNode {
  public:
    using Kind = JsonKind;

    JsonNode() = default;
    explicit operator bool() const { return n_ != nullptr; }

    Kind kind() const { return n_ ? n_->Kind() : Kind::Null; }
    bool is_null() const { return kind() == Kind::Null; }
    bool is_boolean() const { return kind() == Kind::Boolean; }
    bool is_number_integer() const { return kind() == Kind::Integer || kind() == Kind::Unsigned; }
    bool is_number() const { return is_number_integer() || kind() == Kind::Float; }
    bool is_string() const { return kind() == Kind::String; }
    bool is_array() const { return kind() == Kind::Array; }
    bool is_object() const { return kind() == Kind::Object; }

    // Elements of an array or members of an object; 0 for anything else.
    std::size_t size() const { return is_array() || is_object() ? n_->v.span.length : 0; }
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
        Iterator(const json_tree_detail::Storage* s, const json_tree_detail::Node* n) : s_(s), n_(n) {}
        JsonNode operator*() const { return JsonNode(s_, n_); }
        Iterator& operator++() {
            ++n_;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return n_ != o.n_; }

      private:
        const json_tree_detail::Storage* s_;
        const json_tree_detail::Node* n_;
    };
    // Elements, or members in key order.
    Iterator begin() const { return Iterator(s_, size() ? Children() : nullptr); }
    Iterator end() const { return Iterator(s_, size() ? Children() + size() : nullptr); }

  private:
    friend class JsonTree;
    JsonNode(const json_tree_detail::Storage* s, const json_tree_detail::Node* n) : s_(s), n_(n) {}
    const json_tree_detail::Node* Children() const { return s_->nodes.data() + n_->v.span.start; }
    std::string_view Text(std::uint32_t start, std::uint32_t length) const {
        return std::string_view(s_->text.get() + start, length);
    }

    const json_tree_detail::Storage* s_ = nullptr;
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
    std::unique_ptr<json_tree_detail::Storage> s_;
};

// Reads text by the same strict rules, and with the same messages, as the Json overload in
// JsonText.h.
bool ParseJsonText(std::string_view text, JsonTree& out, std::string& error);

}  // namespace eng

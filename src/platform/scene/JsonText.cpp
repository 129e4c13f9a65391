#include "platform/scene/JsonText.h"
#include "platform/core/Reflection.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "platform/scene/JsonTree.h"

namespace eng {

namespace {

using json_tree_detail::Node;
using Kind = JsonNode::Kind;

// Strings and keys, copied once into big blocks. The decoded text of a document is never longer
// than the document, so one block of its size is usually all there is.
class TextArena {
  public:
    TextArena(std::vector<std::unique_ptr<char[]>>& blocks, std::size_t expected) : blocks_(blocks) {
        Grow(expected);
    }
    const char* Copy(const std::string& s) {
        if (s.empty()) return nullptr;
        if (s.size() > left_) Grow(std::max<std::size_t>(s.size(), 64u << 10));
        char* at = next_;
        std::memcpy(at, s.data(), s.size());
        next_ += s.size();
        left_ -= s.size();
        return at;
    }

  private:
    void Grow(std::size_t size) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        next_ = blocks_.back().get();
        left_ = size;
    }
    std::vector<std::unique_ptr<char[]>>& blocks_;
    char* next_ = nullptr;
    std::size_t left_ = 0;
};

// Builds the tree from the parser's events. The values of the open containers wait on one
// stack; when a container closes, its children move side by side into the node block (an
// object's sorted by key). Duplicate keys are caught as they come, and a duplicate key or a too
// deep nesting is named by its path.
class TreeBuilder {
  public:
    TreeBuilder(std::vector<Node>& nodes, TextArena& arena, std::string_view text)
        : nodes_(nodes), arena_(arena), text_(text) {}

    bool null() { return Put(Node{}); }
    bool boolean(bool v) {
        Node n;
        n.kind = Kind::Boolean;
        n.v.boolean = v;
        return Put(n);
    }
    bool number_integer(Json::number_integer_t v) {
        Node n;
        n.kind = Kind::Integer;
        n.v.integer = v;
        return Put(n);
    }
    bool number_unsigned(Json::number_unsigned_t v) {
        Node n;
        n.kind = Kind::Unsigned;
        n.v.unsignedInteger = v;
        return Put(n);
    }
    bool number_float(Json::number_float_t v, const Json::string_t&) {
        Node n;
        n.kind = Kind::Float;
        n.v.number = v;
        return Put(n);
    }
    bool string(Json::string_t& v) {
        Node n;
        n.kind = Kind::String;
        n.v.text = arena_.Copy(v);
        n.length = std::uint32_t(v.size());
        return Put(n);
    }
    bool binary(Json::binary_t&) { return Fail("binary values are not JSON"); }

    bool start_object(std::size_t) { return Open(Kind::Object); }
    bool start_array(std::size_t) { return Open(Kind::Array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& k) {
        Level& l = levels_.back();
        if (IsDuplicate(l, k)) {
            std::string at = Path(levels_.size() - 1);
            return Fail(at + (at.empty() ? "" : ".") + k + ": duplicate key");
        }
        l.hasKey = true;
        l.key = arena_.Copy(k);
        l.keyLength = std::uint32_t(k.size());
        if (l.seen) l.seen->insert(std::string_view(l.key, l.keyLength));
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        if (error_.empty()) error_ = Where(position) + Reason(e.what());
        return false;
    }

    const std::string& Error() const { return error_; }

    // The root, after a successful parse: it goes last.
    void Finish() {
        if (waiting_.size() == 1) nodes_.push_back(waiting_.back());
    }

  private:
    // Past this many members an object's keys are checked against a set instead of one by one.
    static constexpr std::size_t kScanLimit = 16;

    struct Level {
        std::size_t self = 0;   // the container's own node in waiting_
        std::size_t start = 0;  // its first child in waiting_
        bool array = false;
        bool hasKey = false;        // the member being read, in an object
        const char* key = nullptr;  // (null for "")
        std::uint32_t keyLength = 0;
        long index = -1;  // the element being read, in an array
        std::unique_ptr<std::unordered_set<std::string_view>> seen;
    };

    bool IsDuplicate(Level& l, const std::string& k) {
        if (l.seen) return l.seen->count(k) > 0;
        const std::size_t count = waiting_.size() - l.start;
        for (std::size_t i = l.start; i < waiting_.size(); ++i)
            if (std::string_view(waiting_[i].key, waiting_[i].keyLength) == k) return true;
        if (count >= kScanLimit) {
            l.seen = std::make_unique<std::unordered_set<std::string_view>>();
            for (std::size_t i = l.start; i < waiting_.size(); ++i)
                l.seen->insert(std::string_view(waiting_[i].key, waiting_[i].keyLength));
        }
        return false;
    }

    bool Put(Node n) {
        if (!levels_.empty()) {
            Level& l = levels_.back();
            if (l.array) {
                ++l.index;
            } else {
                n.key = l.key;
                n.keyLength = l.keyLength;
            }
        }
        waiting_.push_back(n);
        return true;
    }
    bool Open(Kind kind) {
        if (levels_.size() >= size_t(kMaxJsonDepth)) {
            std::string at = Path(levels_.size());
            return Fail(at + (at.empty() ? "" : ": ") + "nesting deeper than " +
                        std::to_string(kMaxJsonDepth) + " levels");
        }
        Node n;
        n.kind = kind;
        Put(n);
        Level l;
        l.self = waiting_.size() - 1;
        l.start = waiting_.size();
        l.array = kind == Kind::Array;
        levels_.push_back(std::move(l));
        return true;
    }
    bool Close() {
        Level& l = levels_.back();
        const std::size_t first = nodes_.size();
        const std::size_t count = waiting_.size() - l.start;
        if (first + count >= std::size_t(UINT32_MAX)) return Fail("too many values");
        nodes_.insert(nodes_.end(), waiting_.begin() + std::ptrdiff_t(l.start), waiting_.end());
        if (!l.array)
            std::sort(nodes_.begin() + std::ptrdiff_t(first), nodes_.end(), [](const Node& a, const Node& b) {
                return std::string_view(a.key, a.keyLength) < std::string_view(b.key, b.keyLength);
            });
        Node& self = waiting_[l.self];
        self.v.first = std::uint32_t(first);
        self.length = std::uint32_t(count);
        waiting_.resize(l.start);
        levels_.pop_back();
        return true;
    }
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    // The path of the first n open containers' current members.
    std::string Path(size_t n) const {
        std::string p;
        for (size_t i = 0; i < n && i < levels_.size(); ++i) {
            const Level& l = levels_[i];
            if (l.array) {
                if (l.index >= 0) {
                    p += '[';
                    p += std::to_string(l.index);
                    p += ']';
                }
            } else if (l.hasKey) {
                if (!p.empty()) p += '.';
                p += std::string_view(l.key, l.keyLength);
            }
        }
        return p;
    }

    std::string Where(std::size_t position) const {
        std::size_t end = position > 0 ? position - 1 : 0;
        if (end > text_.size()) end = text_.size();
        int line = 1, column = 1;
        for (std::size_t i = 0; i < end; ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
    }
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> the tail.
    static std::string Reason(const std::string& what) {
        std::size_t at = what.find("syntax error");
        if (at == std::string::npos) at = what.find("] ");
        if (at == std::string::npos) return what;
        return what.substr(what[at] == ']' ? at + 2 : at);
    }

    std::vector<Node>& nodes_;
    TextArena& arena_;
    std::string_view text_;
    std::vector<Node> waiting_;
    std::vector<Level> levels_;
    std::string error_;
};

}  // namespace

bool ParseJsonText(std::string_view text, JsonTree& out, std::string& error) {
    out = JsonTree();
    if (text.size() > kMaxJsonBytes) {
        error = "file larger than " + std::to_string(kMaxJsonBytes >> 20) + " MiB";
        return false;
    }
    JsonTree tree;
    // Scene files hold about one value for every 10 bytes; pages never written cost nothing.
    tree.nodes_.reserve(text.size() / 8 + 4);
    TextArena arena(tree.text_, text.size());
    TreeBuilder builder(tree.nodes_, arena, text);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true,
                             /*ignore_comments=*/true);
    } catch (const std::exception& e) {
        // The parser reports through the builder; this only guards against the unforeseen.
        error = std::string("unreadable JSON: ") + e.what();
        return false;
    }
    if (!ok) {
        error = builder.Error().empty() ? "unreadable JSON" : builder.Error();
        return false;
    }
    builder.Finish();
    out = std::move(tree);
    return true;
}

bool ParseJsonText(std::string_view text, Json& out, std::string& error) {
    out = Json();
    JsonTree tree;
    if (!ParseJsonText(text, tree, error)) return false;
    out = tree.Root().ToJson();
    return true;
}

}  // namespace eng

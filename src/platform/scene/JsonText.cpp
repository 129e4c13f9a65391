#include "platform/scene/JsonText.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/JsonTree.h"

namespace eng {

namespace {

using json_tree_detail::Node;
using json_tree_detail::Storage;
using Kind = JsonNode::Kind;

Node Make(Kind kind) {
    Node n;
    n.keyKind = std::uint32_t(kind);
    return n;
}

// Builds the tree from the parser's events. Strings and keys are copied once into the text
// block: the decoded text of a document is never longer than the document, so a block of its
// size holds it all. The values of the open containers wait on one stack; when a container
// closes, its children move side by side into the node block (an object's sorted by key).
// Duplicate keys are caught as they come, and a duplicate key or a too deep nesting is named
// by its path.
class TreeBuilder {
  public:
    TreeBuilder(Storage& s, std::string_view text) : s_(s), text_(text) {
        capacity_ = std::max<std::size_t>(text.size(), 16);
        s_.text = std::make_unique_for_overwrite<char[]>(capacity_);
    }

    bool null() { return Put(Make(Kind::Null)); }
    bool boolean(bool v) {
        Node n = Make(Kind::Boolean);
        n.v.boolean = v;
        return Put(n);
    }
    bool number_integer(Json::number_integer_t v) {
        Node n = Make(Kind::Integer);
        n.v.integer = v;
        return Put(n);
    }
    bool number_unsigned(Json::number_unsigned_t v) {
        Node n = Make(Kind::Unsigned);
        n.v.unsignedInteger = v;
        return Put(n);
    }
    bool number_float(Json::number_float_t v, const Json::string_t&) {
        Node n = Make(Kind::Float);
        n.v.number = v;
        return Put(n);
    }
    bool string(Json::string_t& v) {
        Node n = Make(Kind::String);
        n.v.span.start = Copy(v);
        n.v.span.length = std::uint32_t(v.size());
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
        l.key = Copy(k);
        l.keyLength = std::uint32_t(k.size());
        if (l.seen) l.seen->insert(k);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        if (error_.empty()) error_ = Where(position) + Reason(e.what());
        return false;
    }

    const std::string& Error() const { return error_; }

    // The root, after a successful parse: it goes last.
    void Finish() {
        if (waiting_.size() == 1) s_.nodes.push_back(waiting_.back());
        s_.textSize = used_;
    }

  private:
    // Past this many members an object's keys are checked against a set instead of one by one.
    static constexpr std::size_t kScanLimit = 32;

    struct Level {
        std::size_t self = 0;   // the container's own node in waiting_
        std::size_t start = 0;  // its first child in waiting_
        bool array = false;
        bool hasKey = false;  // the member being read, in an object
        std::uint32_t key = 0;
        std::uint32_t keyLength = 0;
        long index = -1;  // the element being read, in an array
        std::unique_ptr<std::unordered_set<std::string>> seen;
    };

    std::uint32_t Copy(const std::string& v) {
        if (v.size() > capacity_ - used_) {
            // Not for JSON text (see above); kept so that no input can overrun the block.
            std::size_t grown = std::max(capacity_ * 2, used_ + v.size());
            auto bigger = std::make_unique_for_overwrite<char[]>(grown);
            std::memcpy(bigger.get(), s_.text.get(), used_);
            s_.text = std::move(bigger);
            capacity_ = grown;
        }
        const std::size_t at = used_;
        if (!v.empty()) std::memcpy(s_.text.get() + at, v.data(), v.size());
        used_ += v.size();
        return std::uint32_t(at);
    }
    std::string_view KeyOf(const Node& n) const {
        return std::string_view(s_.text.get() + n.key, n.KeyLength());
    }

    bool IsDuplicate(Level& l, const std::string& k) {
        if (l.seen) return l.seen->count(k) > 0;
        const std::size_t count = waiting_.size() - l.start;
        for (std::size_t i = l.start; i < waiting_.size(); ++i)
            if (KeyOf(waiting_[i]) == k) return true;
        if (count >= kScanLimit) {
            l.seen = std::make_unique<std::unordered_set<std::string>>();
            for (std::size_t i = l.start; i < waiting_.size(); ++i) l.seen->emplace(KeyOf(waiting_[i]));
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
                n.keyKind |= l.keyLength << 3;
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
        Put(Make(kind));
        Level l;
        l.self = waiting_.size() - 1;
        l.start = waiting_.size();
        l.array = kind == Kind::Array;
        levels_.push_back(std::move(l));
        return true;
    }
    bool Close() {
        Level& l = levels_.back();
        std::vector<Node>& nodes = s_.nodes;
        const std::size_t first = nodes.size();
        const std::size_t count = waiting_.size() - l.start;
        if (first + count >= std::size_t(UINT32_MAX)) return Fail("too many values");
        nodes.insert(nodes.end(), waiting_.begin() + std::ptrdiff_t(l.start), waiting_.end());
        if (!l.array)
            std::sort(nodes.begin() + std::ptrdiff_t(first), nodes.end(),
                      [this](const Node& a, const Node& b) { return KeyOf(a) < KeyOf(b); });
        Node& self = waiting_[l.self];
        self.v.span.start = std::uint32_t(first);
        self.v.span.length = std::uint32_t(count);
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
                p += std::string_view(s_.text.get() + l.key, l.keyLength);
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

    Storage& s_;
    std::string_view text_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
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
    tree.s_ = std::make_unique<Storage>();
    // Scene files hold about one value for every 10 bytes; pages never written cost nothing.
    tree.s_->nodes.reserve(text.size() / 8 + 4);
    TreeBuilder builder(*tree.s_, text);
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

#include "platform/scene/JsonText.h"
#include "platform/core/Reflection.h"

#include <vector>

namespace eng {

namespace {

// Builds the document from the parser's events. Object members go straight into the map, so
// a duplicate key shows as a failed insert; the open containers are tracked so that a
// duplicate key or a too deep nesting is named by its path.
class StrictBuilder {
  public:
    StrictBuilder(Json& root, std::string_view text) : root_(root), text_(text) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(Json::number_integer_t v) { return Put(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(v); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(v); }
    // The lexer clears its buffer before it reads the next token, so the text can be moved.
    bool string(Json::string_t& v) { return Put(std::move(v)); }
    bool binary(Json::binary_t&) { return Fail("binary values are not JSON"); }

    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& k) {
        Level& l = levels_.back();
        auto& members = l.json->get_ref<Json::object_t&>();
        auto [it, inserted] = members.emplace(std::move(k), nullptr);
        if (!inserted) {
            std::string at = Path(levels_.size() - 1);
            return Fail(at + (at.empty() ? "" : ".") + it->first + ": duplicate key");
        }
        l.key = &it->first;
        slot_ = &it->second;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        if (error_.empty()) error_ = Where(position) + Reason(e.what());
        return false;
    }

    const std::string& Error() const { return error_; }

  private:
    struct Level {
        Json* json = nullptr;
        const std::string* key = nullptr;  // the member being read, in an object
        long index = -1;                   // the element being read, in an array
    };

    Json* Place() {
        if (levels_.empty()) return &root_;
        Level& l = levels_.back();
        if (l.json->is_array()) {
            ++l.index;
            return &l.json->emplace_back();
        }
        return slot_;
    }
    template <class V>
    bool Put(V&& v) {
        *Place() = Json(std::forward<V>(v));
        return true;
    }
    bool Open(Json::value_t type) {
        if (levels_.size() >= size_t(kMaxJsonDepth)) {
            std::string at = Path(levels_.size());
            return Fail(at + (at.empty() ? "" : ": ") + "nesting deeper than " +
                        std::to_string(kMaxJsonDepth) + " levels");
        }
        Json* j = Place();
        *j = Json(type);
        // Most arrays in scene files are short (vectors, small lists): one allocation for them.
        if (type == Json::value_t::array) j->get_ref<Json::array_t&>().reserve(4);
        levels_.push_back({j, nullptr, -1});
        return true;
    }
    bool Close() {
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
            if (l.json->is_array()) {
                if (l.index >= 0) p += "[" + std::to_string(l.index) + "]";
            } else if (l.key) {
                p += (p.empty() ? "" : ".") + *l.key;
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

    Json& root_;
    std::string_view text_;
    std::vector<Level> levels_;
    Json* slot_ = nullptr;
    std::string error_;
};

}  // namespace

bool ParseJsonText(std::string_view text, Json& out, std::string& error) {
    out = Json();
    if (text.size() > kMaxJsonBytes) {
        error = "file larger than " + std::to_string(kMaxJsonBytes >> 20) + " MiB";
        return false;
    }
    Json doc;
    StrictBuilder builder(doc, text);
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
    out = std::move(doc);
    return true;
}

}  // namespace eng

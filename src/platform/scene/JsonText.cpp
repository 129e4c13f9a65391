#include "platform/scene/JsonText.h"

#include <unordered_set>
#include <vector>

namespace eng {

namespace {

// Builds the document through the library's own DOM builder and keeps track of where it is,
// so that a duplicate key or a too deep nesting is named by its path.
class StrictSax {
  public:
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

    StrictSax(Json& out, std::string_view text) : dom_(out, false), text_(text) {}

    bool null() { return Value() && dom_.null(); }
    bool boolean(bool v) { return Value() && dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return Value() && dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return Value() && dom_.number_float(v, s);
    }
    bool string(Json::string_t& v) { return Value() && dom_.string(v); }
    bool binary(Json::binary_t& v) { return Value() && dom_.binary(v); }

    bool start_object(std::size_t n) {
        if (!Value() || !Push(false)) return false;
        return dom_.start_object(n);
    }
    bool key(Json::string_t& k) {
        Level& l = levels_.back();
        if (!l.Insert(k)) {
            std::string at = Path(false);
            error_ = at + (at.empty() ? "" : ".") + k + ": duplicate key";
            return false;
        }
        l.key = k;
        l.hasKey = true;
        return dom_.key(k);
    }
    bool end_object() {
        levels_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) {
        if (!Value() || !Push(true)) return false;
        return dom_.start_array(n);
    }
    bool end_array() {
        levels_.pop_back();
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        error_ = Where(position) + Reason(e.what());
        return false;
    }

    const std::string& Error() const { return error_; }

  private:
    struct Level {
        bool isArray = false;
        bool hasKey = false;
        long index = -1;
        std::string key;
        // Small objects are checked by a scan; big ones switch to a set.
        std::vector<std::string> keys;
        std::unordered_set<std::string> keySet;

        bool Insert(const std::string& k) {
            if (!keySet.empty()) return keySet.insert(k).second;
            for (auto& e : keys)
                if (e == k) return false;
            keys.push_back(k);
            if (keys.size() > 24) keySet.insert(keys.begin(), keys.end());
            return true;
        }
    };

    // Every value advances the array index of the level that holds it.
    bool Value() {
        if (!levels_.empty() && levels_.back().isArray) ++levels_.back().index;
        return true;
    }
    bool Push(bool isArray) {
        if (int(levels_.size()) >= kMaxJsonDepth) {
            error_ = Path() + (Path().empty() ? "" : ": ") + "nesting deeper than " +
                     std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        levels_.emplace_back();
        levels_.back().isArray = isArray;
        return true;
    }
    // Where the parser is; without the innermost object's last key when withTopKey is false.
    std::string Path(bool withTopKey = true) const {
        std::string p;
        for (size_t i = 0; i < levels_.size(); ++i) {
            const Level& l = levels_[i];
            if (l.isArray) {
                if (l.index >= 0) p += "[" + std::to_string(l.index) + "]";
            } else if (l.hasKey && (withTopKey || i + 1 < levels_.size())) {
                p += (p.empty() ? "" : ".") + l.key;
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

    Dom dom_;
    std::string_view text_;
    std::vector<Level> levels_;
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
    StrictSax sax(doc, text);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true,
                             /*ignore_comments=*/true);
    } catch (const std::exception& e) {
        // The parser reports through the handler; this only guards against the unforeseen.
        error = std::string("unreadable JSON: ") + e.what();
        return false;
    }
    if (!ok) {
        error = sax.Error().empty() ? "unreadable JSON" : sax.Error();
        return false;
    }
    out = std::move(doc);
    return true;
}

}  // namespace eng

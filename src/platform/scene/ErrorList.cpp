/*
 * Gathers load messages up to a cap and finds the closest known name for a misspelt one. Take
 * hands over the messages and resets the list for reuse, while Suggest ranks candidates by an edit
 * distance that ignores case.
 */
#include "platform/scene/ErrorList.h"

#include <algorithm>
#include <cctype>

namespace eng::scene_detail {

void ErrorList::Add(std::string message) {
    if (list_.size() < size_t(kMaxErrors))
        list_.push_back(std::move(message));
    else
        ++dropped_;
}

std::vector<std::string> ErrorList::Take() {
    std::vector<std::string> v = std::move(list_);
    if (dropped_ > 0) v.push_back("... and " + std::to_string(dropped_) + " more errors");
    list_.clear();
    dropped_ = 0;
    return v;
}

// Keeps one row of the distance table: diag saves the upper-left value that row[j] loses when
// overwritten.
static size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diag = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            bool same = std::tolower((unsigned char)a[i - 1]) == std::tolower((unsigned char)b[j - 1]);
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

std::string Suggest(std::string_view name, const std::vector<std::string>& candidates) {
    if (name.size() > 64) return {};
    // An exclusive limit: a 12-letter name gives 5, so up to 4 edits pass. It shrinks with each
    // better match, and the first of equals stays.
    size_t best = std::max<size_t>(2, name.size() / 3) + 1;
    const std::string* found = nullptr;
    for (auto& c : candidates) {
        if (c.size() > name.size() + best) continue;
        size_t d = EditDistance(name, c);
        if (d < best) {
            best = d;
            found = &c;
        }
    }
    return found ? " (did you mean '" + *found + "'?)" : std::string();
}

}  // namespace eng::scene_detail

#pragma once
// The messages of one load: kept up to a cap, the rest only counted. Internal to the scene
// module.
#include <string>
#include <string_view>
#include <vector>

namespace eng::scene_detail {

inline constexpr int kMaxErrors = 100;

// Collects messages up to a cap, then counts the rest.
class ErrorList {
  public:
    void Add(std::string message);
    bool Any() const { return !list_.empty(); }
    // The messages, with a last line for those over the cap.
    std::vector<std::string> Take();
    const std::vector<std::string>& List() const { return list_; }

  private:
    std::vector<std::string> list_;
    int dropped_ = 0;
};

// " (did you mean 'x'?)" when a candidate is close to name, else "".
std::string Suggest(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace eng::scene_detail

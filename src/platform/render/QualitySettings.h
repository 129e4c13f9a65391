#pragma once
// Graphics quality levels, process-wide: every start of the program begins at the default
// level; the menu switches it. A switch takes effect at the next drawn frame, except the
// expensive parts (shadow map size, antialiasing samples, which mean new GPU buffers) when
// the caller asks not to apply them at once: those wait until the renderer next rebuilds its
// buffers (a window resize) or ApplyExpensiveChanges() is called.
#include <string>
#include <vector>

namespace eng {

struct QualityLevel {
    std::string name;
    bool shadows = false;
    float shadowDistance = 80;    // metres from the camera that get shadows
    bool softShadows = false;     // filtered (4 bilinear taps, a 4 x 4 texel footprint) instead of hard edges
    int shadowResolution = 1024;  // shadow map pixels per side (expensive)
    int antiAliasing = 0;         // multisample count, 0 = off (expensive)
};

class QualitySettings {
  public:
    static const std::vector<QualityLevel>& Levels();
    static std::vector<std::string> Names();
    static int DefaultLevel();
    static int GetQualityLevel();
    // Out-of-range levels are clamped (with a log line).
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static void ApplyExpensiveChanges();
    static void ResetToDefault();

    // What the renderer uses now: the current level with the expensive parts last applied.
    static QualityLevel InEffect();
};

}  // namespace eng

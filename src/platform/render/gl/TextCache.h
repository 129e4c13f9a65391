#pragma once
// Texts drawn with SDL2_ttf in DejaVu Sans (Debian's fonts-dejavu-core, read from
// /usr/share/fonts/truetype/dejavu/), rendered white into a texture once per distinct string
// and size and tinted when drawn. Textures unused for a while are dropped.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace eng::gl {

struct TextTexture {
    unsigned id = 0;
    int width = 0, height = 0;  // pixels
};

class TextCache {
public:
    TextCache() = default;
    TextCache(const TextCache&) = delete;
    ~TextCache();

    static const char* FontDirectory();
    // False (and a message naming the missing file) when the font cannot be opened.
    bool Init(std::string& error);
    bool Ready() const { return ready_; }
    // Wraps at wrapWidth pixels when > 0. Empty text gives an empty texture (id 0).
    TextTexture Get(const std::string& text, int pixelSize, bool bold, int wrapWidth);
    void EndFrame();  // ages entries; drops those not drawn for a while
    void Release();
    size_t Size() const { return entries_.size(); }

private:
    TTF_Font* Font(int pixelSize, bool bold);
    struct Entry {
        TextTexture texture;
        std::int64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, bool, int>;
    std::map<Key, Entry> entries_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::string regularPath_, boldPath_;
    std::int64_t frame_ = 0;
    bool ready_ = false;
    bool ttfStarted_ = false;
};

}  // namespace eng::gl

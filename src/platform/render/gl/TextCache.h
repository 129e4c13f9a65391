#pragma once
// Texts drawn with SDL2_ttf, rendered white into a texture once per distinct string, font and
// size and tinted when drawn. Textures unused for a while are dropped. The system fonts come
// from Debian's packages under /usr/share/fonts:
//   ""        Play Regular (fonts-play), the interface's text
//   "Bold"    Play Bold (fonts-play), buttons and figures
//   "Title"   League Spartan Bold (fonts-league-spartan), headings
//   "Icons"   FontAwesome (fonts-font-awesome), symbols by their code points
// each falling back to DejaVu Sans (fonts-dejavu-core, which must be there) when its package is
// missing. Any other name is a file assets/fonts/<name>.ttf (looked up in the folder's listing),
// and an unknown name falls back to the default with one log line.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace eng::gl {

struct TextTexture {
    unsigned id = 0;
    int width = 0, height = 0;  // pixels
    std::uint64_t version = 0;  // one per texture made: a dropped text's id may come back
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
    // alignColumn: 0 left, 1 centre, 2 right, for the lines of text that breaks over several.
    TextTexture Get(const std::string& text, int pixelSize, const std::string& font, int wrapWidth,
                    int alignColumn = 0);
    // The size in pixels the text takes as Get lays it out (needs no GL context): the layout
    // test checks texts against their boxes with it. {0, 0} when it cannot be measured.
    std::pair<int, int> Measure(const std::string& text, int pixelSize, const std::string& font,
                                int wrapWidth);
    void EndFrame();  // ages entries; drops those not drawn for a while
    void Release();
    size_t Size() const { return entries_.size(); }
    // Most textures kept: past it the least recently drawn go, even if drawn this frame.
    static constexpr size_t kCapacity = 256;

  private:
    TTF_Font* Font(int pixelSize, const std::string& font);
    std::string PathOf(const std::string& font);
    struct Entry {
        TextTexture texture;
        std::int64_t lastUsed = 0;    // frame
        std::uint64_t lastDrawn = 0;  // draw count, for the least recently drawn
    };
    struct Key {
        std::string text;
        int pixelSize;
        std::string font;
        int wrapWidth, alignColumn;
    };
    // Looked up by views, so that finding a text already drawn copies no string.
    struct KeyView {
        std::string_view text;
        int pixelSize;
        std::string_view font;
        int wrapWidth, alignColumn;
        KeyView(std::string_view t, int p, std::string_view f, int w, int a)
            : text(t), pixelSize(p), font(f), wrapWidth(w), alignColumn(a) {}
        KeyView(const Key& k) : KeyView(k.text, k.pixelSize, k.font, k.wrapWidth, k.alignColumn) {}
        auto Tie() const { return std::tie(text, pixelSize, font, wrapWidth, alignColumn); }
    };
    struct KeyLess {
        using is_transparent = void;
        bool operator()(const KeyView& a, const KeyView& b) const { return a.Tie() < b.Tie(); }
    };
    void DropOldest();
    std::map<Key, Entry, KeyLess> entries_;
    std::map<std::pair<int, std::string>, TTF_Font*> fonts_;
    std::map<std::string, std::string> paths_;   // font name -> file, "" when unknown
    std::map<std::string, std::string> system_;  // system font name -> file
    std::string regularPath_, fallbackPath_;
    std::int64_t frame_ = 0;
    std::uint64_t draws_ = 0;
    bool ready_ = false;
    bool ttfStarted_ = false;
};

}  // namespace eng::gl

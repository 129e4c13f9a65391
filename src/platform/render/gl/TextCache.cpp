/*
 * Turns strings into white textures with SDL_ttf and keeps them, so that a text drawn again is not
 * rendered again. Init resolves the font files and must succeed first: until then Get and Measure
 * return empty results. Get finds or renders an entry and stamps it with the frame and a running
 * draw number; EndFrame drops entries by the first stamp, DropOldest by the second when the cache
 * is full. Making and dropping textures needs the GL context current.
 */
#include "platform/render/gl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/gl/GlTextureCache.h"

namespace eng::gl {

const char* TextCache::FontDirectory() {
    return "/usr/share/fonts/truetype/dejavu";
}

TextCache::~TextCache() {
    Release();
}

// Does nothing once it has succeeded, and may be called again after a failure. DejaVu Sans is
// checked first because the other choices end there.
bool TextCache::Init(std::string& error) {
    if (ready_) return true;
    fallbackPath_ = std::string(FontDirectory()) + "/DejaVuSans.ttf";
    if (!std::filesystem::exists(fallbackPath_)) {
        error = "font " + fallbackPath_ + " is missing (install the Debian package fonts-dejavu-core)";
        return false;
    }
    const std::string dejavuBold = std::string(FontDirectory()) + "/DejaVuSans-Bold.ttf";
    struct SystemFont {
        const char* name;
        const char* file;
        const char* package;
        std::string fallback;
    };
    const SystemFont fonts[] = {
        {"", "/usr/share/fonts/truetype/play/Play-Regular.ttf", "fonts-play", fallbackPath_},
        {"Bold", "/usr/share/fonts/truetype/play/Play-Bold.ttf", "fonts-play", dejavuBold},
        {"Title", "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf", "fonts-league-spartan",
         dejavuBold},
        {"Icons", "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf", "fonts-font-awesome",
         fallbackPath_},
    };
    // Three steps: the wanted file, its own fallback, then DejaVu Sans. With Play Bold and DejaVu
    // Sans Bold both absent, "Bold" becomes plain DejaVu Sans.
    for (const SystemFont& f : fonts) {
        std::string path = f.file;
        if (!std::filesystem::exists(path)) {
            Log::Warning(std::string("font ") + f.file + " is missing (the Debian package " + f.package +
                         "); using DejaVu Sans");
            path = std::filesystem::exists(f.fallback) ? f.fallback : fallbackPath_;
        }
        system_[f.name] = path;
    }
    regularPath_ = system_[""];
    // SDL_ttf may already be running for other code; ttfStarted_ records that it was started here,
    // so that Release quits only what this object began.
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            error = std::string("SDL_ttf: ") + TTF_GetError();
            return false;
        }
        ttfStarted_ = true;
    }
    if (!Font(16, "")) {
        error = "cannot open " + regularPath_ + ": " + TTF_GetError();
        return false;
    }
    ready_ = true;
    return true;
}

// System names win over asset files of the same name. An unknown name is stored with an empty
// path, so the lookup and its warning happen once per name until Release.
std::string TextCache::PathOf(const std::string& font) {
    if (auto s = system_.find(font); s != system_.end()) return s->second;
    auto it = paths_.find(font);
    if (it == paths_.end()) {
        auto found = RenderAssets::Resolve("fonts", font, ".ttf");
        if (!found)
            Log::Warning("font '" + font + "': no file fonts/" + font + ".ttf; using the default font");
        it = paths_.emplace(font, found ? *found : std::string()).first;
    }
    return it->second.empty() ? regularPath_ : it->second;
}

// Open fonts are kept by clamped size and name: sizes 300 and 256 share one. A fallback is stored
// under the name asked for; a complete failure is not stored and is tried again on the next call.
// Release closes them.
TTF_Font* TextCache::Font(int pixelSize, const std::string& font) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto key = std::make_pair(pixelSize, font);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(PathOf(font).c_str(), pixelSize);
    if (!f && !font.empty()) f = TTF_OpenFont(regularPath_.c_str(), pixelSize);
    if (!f) f = TTF_OpenFont(fallbackPath_.c_str(), pixelSize);
    if (f) fonts_[key] = f;
    return f;
}

TextTexture TextCache::Get(const std::string& text, int pixelSize, const std::string& font, int wrapWidth,
                           int alignColumn) {
    if (!ready_ || text.empty()) return {};
    // A line that fits is drawn as one line: wrapped rendering pads to the wrap width.
    if (wrapWidth > 0 && text.find('\n') == std::string::npos) {
        // Setting the width to 0 also merges keys: an 80 pixel line asked for at wrap widths 120
        // and 200 is one entry.
        int w = 0, h = 0;
        TTF_Font* measure = Font(pixelSize, font);
        if (measure && TTF_SizeUTF8(measure, text.c_str(), &w, &h) == 0 && w <= wrapWidth) wrapWidth = 0;
    }
    const bool lines = wrapWidth > 0 || text.find('\n') != std::string::npos;
    // Only text of several lines is aligned inside its texture; one line is placed whole.
    if (!lines) alignColumn = 0;
    if (auto it = entries_.find(KeyView(text, pixelSize, font, wrapWidth, alignColumn));
        it != entries_.end()) {
        it->second.lastUsed = frame_;
        it->second.lastDrawn = ++draws_;
        return it->second.texture;
    }
    TTF_Font* ttf = Font(pixelSize, font);
    if (!ttf) return {};
    // The alignment belongs to the font object, which texts of the same font and size share, so it
    // is set before each wrapped rendering.
    SDL_Color white{255, 255, 255, 255};
    // The plain renderer ignores line breaks: text with any goes through the wrapping one, whose
    // width 0 breaks at the line breaks only.
    if (lines)
        TTF_SetFontWrappedAlign(ttf, alignColumn == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                     : alignColumn == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* s = lines ? TTF_RenderUTF8_Blended_Wrapped(ttf, text.c_str(), white, Uint32(wrapWidth))
                           : TTF_RenderUTF8_Blended(ttf, text.c_str(), white);
    if (!s) return {};
    // On little-endian machines this format lies in memory as R, G, B, A bytes, the order the
    // upload below reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return {};
    Entry e;
    e.texture.width = rgba->w;
    e.texture.height = rgba->h;
    e.texture.version = GlTextureCache::NewVersion();
    glGenTextures(1, &e.texture.id);
    glBindTexture(GL_TEXTURE_2D, e.texture.id);
    // Uploaded straight from the surface, its row length given, with no copy.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row length counts texels, not bytes: a pitch of 256 gives 64. It is global GL state and goes
    // back to 0 afterwards, or later uploads would step through their rows wrongly.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.texture.width, e.texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    SDL_FreeSurface(rgba);
    // There are no mipmaps, and GL's default minifying filter needs them: without this the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.lastUsed = frame_;
    e.lastDrawn = ++draws_;
    // Room is made before the new entry goes in, so that it cannot be the one dropped.
    if (entries_.size() >= kCapacity) DropOldest();
    return entries_.emplace(Key{text, pixelSize, font, wrapWidth, alignColumn}, e).first->second.texture;
}

void TextCache::DropOldest() {
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.lastDrawn < oldest->second.lastDrawn) oldest = it;
    if (oldest == entries_.end()) return;
    glDeleteTextures(1, &oldest->second.texture.id);
    entries_.erase(oldest);
}

std::pair<int, int> TextCache::Measure(const std::string& text, int pixelSize, const std::string& font,
                                       int wrapWidth) {
    TTF_Font* ttf = ready_ && !text.empty() ? Font(pixelSize, font) : nullptr;
    if (!ttf) return {0, 0};
    int w = 0, h = 0;
    const bool breaks = text.find('\n') != std::string::npos;
    if (!breaks && TTF_SizeUTF8(ttf, text.c_str(), &w, &h) == 0 && (wrapWidth <= 0 || w <= wrapWidth))
        return {w, h};
    SDL_Color white{255, 255, 255, 255};
    // A negative width would become a huge unsigned one; 0 breaks at the line breaks only. The
    // surface is made just to read its size.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(ttf, text.c_str(), white, Uint32(std::max(wrapWidth, 0)));
    if (!s) return {0, 0};
    // A word longer than the wrap width sticks out: the widest line, measured on its own.
    int widest = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos) end = text.size();
        int ww = 0, wh = 0;
        if (end > start && TTF_SizeUTF8(ttf, text.substr(start, end - start).c_str(), &ww, &wh) == 0)
            widest = std::max(widest, ww);
        start = end + 1;
    }
    // With a wrap width of 100, a surface 100 wide and a word of 130, the result is 130 wide.
    const std::pair<int, int> out{wrapWidth > 0 ? std::max(std::min(s->w, wrapWidth), widest) : s->w, s->h};
    SDL_FreeSurface(s);
    return out;
}

void TextCache::EndFrame() {
    // An entry last used in frame 10 goes when the counter reaches 191, as 191 - 10 is over 180.
    // One used in the frame just ended has age 1 and stays.
    ++frame_;
    // A clock text changes every second; keep a few seconds of strings, not all of them.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > 180) {
            glDeleteTextures(1, &it->second.texture.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// Fonts must be closed before TTF_Quit. The maps and flags are reset, so a second call finds
// nothing to free and Init can start over.
void TextCache::Release() {
    for (auto& [k, e] : entries_) glDeleteTextures(1, &e.texture.id);
    entries_.clear();
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    paths_.clear();
    system_.clear();
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
    ready_ = false;
}

}  // namespace eng::gl

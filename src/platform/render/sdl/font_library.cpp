/*
 * Finds the font file, keeps it open at a limited number of pixel sizes and renders labels with a
 * dark edge. Load must come before Render because it sets the path that FontOfSize opens.
 * FontOfSize opens sizes on demand and keeps the list ordered by last use, which decides what is
 * closed first.
 */
#include "platform/render/sdl/font_library.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

constexpr const char* FONT_FILE = "DejaVuSans-Bold.ttf";
constexpr const char* SYSTEM_FONT_DIR = "/usr/share/fonts/truetype/dejavu";
constexpr std::size_t MAX_OPEN_SIZES = 16;
constexpr SDL_Color OUTLINE_COLOR{16, 12, 10, 255};

// About a sixteenth of the size, rounded, but at least 1: size 8 gives 1, 24 gives 2 and 40 gives
// 3.
int OutlineFor(int pixelSize) {
    return std::max(1, (pixelSize + 8) / 16);
}

int WrapAlignOf(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

bool FontLibrary::Load(const std::string& assetsDir, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path candidates[] = {fs::path(assetsDir) / "fonts" / FONT_FILE,
                                   fs::path(SYSTEM_FONT_DIR) / FONT_FILE};
    for (const fs::path& candidate : candidates) {
        std::error_code code;
        // The error_code overload does not throw, so an unreadable or missing folder just moves on
        // to the next candidate.
        if (!fs::is_regular_file(candidate, code)) continue;
        path_ = candidate.string();
        // A trial open shows that the file is usable. If it fails, Load stops with an error and
        // does not try the next folder.
        if (FontOfSize(32) == nullptr) {
            error = path_ + ": cannot open the font: " + TTF_GetError();
            return false;
        }
        return true;
    }
    error = std::string("no font: ") + FONT_FILE + " is neither in " + candidates[0].string() +
            " nor in " + SYSTEM_FONT_DIR;
    return false;
}

FontLibrary::SizedFont* FontLibrary::FontOfSize(int pixelSize) {
    auto it = std::find_if(fonts_.begin(), fonts_.end(),
                           [pixelSize](const SizedFont& f) { return f.pixelSize == pixelSize; });
    if (it != fonts_.end()) {
        fonts_.splice(fonts_.begin(), fonts_, it);
        return &fonts_.front();
    }
    SizedFont font;
    font.pixelSize = pixelSize;
    font.outline = OutlineFor(pixelSize);
    font.fill.reset(TTF_OpenFont(path_.c_str(), pixelSize));
    // The outline is a setting of the font handle, so the edge needs a handle of its own.
    font.edge.reset(TTF_OpenFont(path_.c_str(), pixelSize));
    if (!font.fill || !font.edge) return nullptr;
    TTF_SetFontOutline(font.edge.get(), font.outline);
    fonts_.push_front(std::move(font));
    // The new entry is at the front, so the one dropped is the size unused for longest. Pointers
    // to that entry die with it.
    if (fonts_.size() > MAX_OPEN_SIZES) fonts_.pop_back();
    return &fonts_.front();
}

SurfacePtr FontLibrary::Render(std::string_view text, int pixelSize, SDL_Color color,
                               TextAlign align) {
    SizedFont* font = FontOfSize(pixelSize);
    if (font == nullptr || text.empty()) return nullptr;
    ++renders_;
    scratch_.assign(text);
    const int wrap = WrapAlignOf(align);
    TTF_SetFontWrappedAlign(font->fill.get(), wrap);
    TTF_SetFontWrappedAlign(font->edge.get(), wrap);
    // Wrap length 0 breaks lines only at newlines.
    SurfacePtr edge(
        TTF_RenderUTF8_Blended_Wrapped(font->edge.get(), scratch_.c_str(), OUTLINE_COLOR, 0));
    SurfacePtr fill(TTF_RenderUTF8_Blended_Wrapped(font->fill.get(), scratch_.c_str(), color, 0));
    if (!edge || !fill) return nullptr;
    // Blending keeps the dark edge visible through the transparent pixels of the fill.
    SDL_SetSurfaceBlendMode(fill.get(), SDL_BLENDMODE_BLEND);
    // The outlined text is larger by the outline on each side, so the fill moves in by that much:
    // with outline 2 it lands at (2, 2).
    SDL_Rect at{font->outline, font->outline, fill->w, fill->h};
    SDL_BlitSurface(fill.get(), nullptr, edge.get(), &at);
    return edge;
}

}  // namespace platform

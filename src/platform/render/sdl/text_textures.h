#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/sdl/font_library.h"
#include "platform/render/sdl/sdl_handles.h"

namespace platform {

// Label textures of one SDL renderer, kept by (text, pixel size, colour, alignment) in a
// bounded least-recently-used cache, so labels that change every few frames never pile up.
// The colour's alpha is applied when drawing and is not part of the key, so fades are free.
class TextTextures {
public:
    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextTextures(SDL_Renderer& renderer, FontLibrary& fonts, std::size_t capacity = 256)
        : renderer_(renderer), fonts_(fonts), capacity_(capacity) {}

    Label Get(std::string_view text, int pixelSize, SDL_Color color, TextAlign align);
    std::size_t Count() const { return entries_.size(); }
    void Clear() {
        index_.clear();
        entries_.clear();
    }

private:
    struct KeyView {
        std::string_view text;
        std::uint32_t style = 0;  // pixel size, colour and alignment packed together
        bool operator==(const KeyView&) const = default;
    };
    struct Entry {
        std::string text;
        std::uint32_t style = 0;
        TexturePtr texture;
        int width = 0;
        int height = 0;
    };
    using EntryList = std::list<Entry>;
    struct KeyHash {
        std::size_t operator()(const KeyView& key) const;
    };

    SDL_Renderer& renderer_;
    FontLibrary& fonts_;
    std::size_t capacity_;
    EntryList entries_;  // most recently used first
    // Keys view the strings held by the entries, which std::list never moves.
    std::unordered_map<KeyView, EntryList::iterator, KeyHash> index_;
};

}  // namespace platform

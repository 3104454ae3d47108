/*
 * Turns text into textures through a cache made of a list, which owns the labels, and an index
 * into it. A hit moves its entry to the front; a miss renders, stores at the front and may drop
 * the back. List and index must change together, since the index keys view text inside the list
 * entries.
 */
#include "platform/render/sdl/text_textures.h"

#include <functional>

namespace platform {
namespace {

std::uint32_t PackStyle(int pixelSize, SDL_Color color, TextAlign align) {
    // The colour is reduced to 5 bits a channel: nobody sees the difference on a label, and the
    // size keeps 12 bits (up to 4095 px).
    const auto channel = [](Uint8 c) { return static_cast<std::uint32_t>(c >> 3); };
    // Bits 17 to 28 hold the size, then five each for red, green and blue, and the low two the
    // alignment. Reds 200 and 207 both become 25, so they share a label.
    return (static_cast<std::uint32_t>(pixelSize & 0xfff) << 17) | (channel(color.r) << 12) |
           (channel(color.g) << 7) | (channel(color.b) << 2) | static_cast<std::uint32_t>(align);
}

}  // namespace

std::size_t TextTextures::KeyHash::operator()(const KeyView& key) const {
    return std::hash<std::string_view>{}(key.text) ^ (std::hash<std::uint32_t>{}(key.style) * 31u);
}

TextTextures::Label TextTextures::Get(std::string_view text, int pixelSize, SDL_Color color,
                                      TextAlign align) {
    const KeyView key{text, PackStyle(pixelSize, color, align)};
    if (auto found = index_.find(key); found != index_.end()) {
        // Splicing relinks the node, so the iterator in the index stays valid.
        entries_.splice(entries_.begin(), entries_, found->second);
        const Entry& entry = entries_.front();
        return {entry.texture.get(), entry.width, entry.height};
    }
    Entry entry;
    entry.text.assign(text);
    entry.style = key.style;
    SurfacePtr surface = fonts_.Render(text, pixelSize, color, align);
    if (surface) {
        entry.texture.reset(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
        entry.width = surface->w;
        entry.height = surface->h;
    }
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    entries_.push_front(std::move(entry));
    // The key must view the stored copy, as the caller's text may not outlive this call.
    index_.emplace(KeyView{entries_.front().text, entries_.front().style}, entries_.begin());
    if (entries_.size() > capacity_) {
        const Entry& oldest = entries_.back();
        // The index goes first, because its key views text that pop_back frees.
        index_.erase(KeyView{oldest.text, oldest.style});
        entries_.pop_back();
    }
    const Entry& made = entries_.front();
    return {made.texture.get(), made.width, made.height};
}

}  // namespace platform

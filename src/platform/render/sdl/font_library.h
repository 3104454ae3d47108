#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "platform/render/draw_list.h"
#include "platform/render/sdl/sdl_handles.h"

namespace platform {

// The label font (DejaVu Sans Bold) at the pixel sizes in use, each with an outlined twin
// for the thin dark edge that keeps labels legible on the battlefield.
class FontLibrary {
public:
    // Looks in assetsDir/fonts first, then in the system's font folder.
    bool Load(const std::string& assetsDir, std::string& error);

    // The label as a picture: the text in the colour over its dark outline; counted.
    SurfacePtr Render(std::string_view text, int pixelSize, SDL_Color color, TextAlign align);
    std::uint64_t RenderCount() const { return renders_; }

private:
    struct SizedFont {
        int pixelSize = 0;
        int outline = 0;
        FontPtr fill;
        FontPtr edge;
    };

    SizedFont* FontOfSize(int pixelSize);

    std::string path_;
    std::list<SizedFont> fonts_;  // most recently used first
    std::string scratch_;         // the text with a terminating zero, for the C interface
    std::uint64_t renders_ = 0;
};

}  // namespace platform

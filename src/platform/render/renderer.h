#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/input/input_state.h"
#include "platform/render/draw_list.h"

namespace platform {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool headless = false;  // no window: draw only when a screenshot is asked for
    bool vsync = true;      // wait for the display's refresh on Present (benchmarks turn it off)
    std::string title = "Soulspire";
};

// Counters of the expensive work a back end has done since it was made, so benchmarks and
// tests can check that steady frames rasterise nothing.
struct RenderStats {
    std::uint64_t spriteRasterisations = 0;  // SVG pictures rasterised to a pixel size
    std::uint64_t textRenders = 0;           // labels rendered by the font engine
    std::uint64_t cachedTextures = 0;        // sprite and text textures held right now
};

// The drawing and window back end. The null one draws nothing; the SDL one opens the window,
// rasterises SVG sprites, draws text and turns mouse and touch into the one pointer.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Interns a sprite name; unknown names are reported when the library loads, not here.
    virtual SpriteId SpriteIdOf(const std::string& name) = 0;
    // True when the sprite name has a picture (used by load-time checks).
    virtual bool HasSprite(const std::string& name) const = 0;

    // Reads window and device events into the input snapshot (current becomes previous first).
    virtual void PollInput(InputState& input) = 0;
    // True when Present shows frames to someone (a window); only then does every frame need
    // its draw list.
    virtual bool Presents() const { return false; }
    virtual void Present(const DrawList& list) = 0;
    // Draws the list with the software renderer at the given size and writes a PNG.
    virtual bool SaveScreenshot(const DrawList& list, const std::string& path, int width,
                                int height, std::string& error) = 0;
    // Window size in pixels (the reference canvas when headless).
    virtual Vec2 ViewSize() const = 0;
    // The window's full-screen switch; a game without a window (headless, or a phone) has none.
    virtual bool CanSwitchFullscreen() const { return false; }
    virtual bool IsFullscreen() const { return false; }
    virtual void SetFullscreen(bool /*on*/) {}
    virtual RenderStats Stats() const { return {}; }
};

// Draws nothing and knows no sprite names.
std::unique_ptr<Renderer> MakeNullRenderer();
// Draws nothing but knows the sprite names under assetsDir/sprites, for load-time checks.
std::unique_ptr<Renderer> MakeNullRenderer(const std::string& assetsDir);
// Opens the window (or none when headless), loads every sprite under assetsDir/sprites and the
// font. Returns null with a message naming the file and the problem when something will not load.
std::unique_ptr<Renderer> MakeSdlRenderer(const WindowOptions& options,
                                          const std::string& assetsDir, std::string& error);

}  // namespace platform

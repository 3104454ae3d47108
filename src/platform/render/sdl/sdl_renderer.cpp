/*
 * Runs the game's window, input and screenshots on SDL. Opening starts the libraries, loads
 * sprites and fonts, and only then makes a window, so a headless renderer has its assets but
 * neither window nor window renderer, and the methods that need one test for it. The window and
 * the screenshots each have their own SDL renderer and painter, while both painters share one
 * sprite library and one font library. PollInput turns queued events into input state, Present
 * paints a list to the window, and SaveScreenshot paints one to a surface and writes it as PNG.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/render/renderer.h"
#include "platform/render/sdl/font_library.h"
#include "platform/render/sdl/painter.h"
#include "platform/render/sdl/pointer_tracker.h"
#include "platform/render/sdl/sdl_handles.h"
#include "platform/render/sdl/sdl_session.h"
#include "platform/render/sdl/sprite_library.h"

namespace platform {
namespace {

// Bounds the memory of a shot: at 4 bytes a pixel, 8192 x 8192 already takes 256 MiB.
constexpr int MAX_SCREENSHOT_SIDE = 8192;

// The window back end. Screenshots draw the same list again on a software renderer over a
// surface, kept while the size stays the same so repeated shots rasterise nothing new.
class SdlRenderer final : public Renderer {
public:
    bool Open(const WindowOptions& options, const std::string& assetsDir, std::string& error);

    SpriteId SpriteIdOf(const std::string& name) override { return sprites_.Catalog().IdOf(name); }
    bool HasSprite(const std::string& name) const override { return sprites_.Catalog().Has(name); }
    void PollInput(InputState& input) override;
    bool Presents() const override { return renderer_ != nullptr; }
    void Present(const DrawList& list) override;
    bool SaveScreenshot(const DrawList& list, const std::string& path, int width, int height,
                        std::string& error) override;
    Vec2 ViewSize() const override;
    RenderStats Stats() const override;
    bool CanSwitchFullscreen() const override { return window_ != nullptr; }
    bool IsFullscreen() const override;
    void SetFullscreen(bool on) override;

private:
    bool OpenWindow(const WindowOptions& options, std::string& error);
    bool PrepareShot(int width, int height, std::string& error);
    void HandleKey(const SDL_KeyboardEvent& key, InputState& input);
    PointerView CurrentPointerView() const;

    // Declaration order is destruction order in reverse: textures go before their renderer,
    // renderers before their window or surface, and fonts before SDL_ttf shuts.
    SdlSession session_;
    SpriteLibrary sprites_;
    FontLibrary fonts_;
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<Painter> painter_;
    SurfacePtr shotSurface_;
    RendererPtr shotRenderer_;
    std::unique_ptr<Painter> shotPainter_;
    PointerTracker pointer_;
    Vec2 headlessSize_{CANVAS_WIDTH, CANVAS_HEIGHT};  // the screen a headless game lays out for
};

bool SdlRenderer::Open(const WindowOptions& options, const std::string& assetsDir,
                       std::string& error) {
    if (!session_.Start(!options.headless, error)) return false;
    // A width or height of zero or less keeps the canvas size, so ViewSize has a usable answer
    // without a window.
    if (options.width > 0 && options.height > 0) {
        headlessSize_ = {static_cast<float>(options.width), static_cast<float>(options.height)};
    }
    if (!sprites_.Load(assetsDir, error) || !fonts_.Load(assetsDir, error)) return false;
    return options.headless || OpenWindow(options, error);
}

bool SdlRenderer::OpenWindow(const WindowOptions& options, std::string& error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags));
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    // Without a display the software renderer gives the same pixels as screenshots do.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool noDisplay = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 ||
                                                 std::strcmp(driver, "dummy") == 0);
    if (noDisplay) {
        // Otherwise SDL backs the window surface with a GL texture through EGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
    }
    // Reached without a display, but also when the accelerated renderer could not be made, so a
    // machine with no usable graphics driver still gets its window.
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) {
        error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        return false;
    }
    painter_ = std::make_unique<Painter>(*renderer_, sprites_, fonts_);
    return true;
}

// SDL measures the window in points and the renderer's output in pixels. On a display at scale 2,
// an 800x600 window can have 1600x1200 pixels, so the pointer mapping needs both sizes.
PointerView SdlRenderer::CurrentPointerView() const {
    int pointsW = 0;
    int pointsH = 0;
    SDL_GetWindowSize(window_.get(), &pointsW, &pointsH);
    const Vec2 pixels = ViewSize();
    return {{static_cast<float>(pointsW), static_cast<float>(pointsH)}, pixels};
}

void SdlRenderer::PollInput(InputState& input) {
    // Headless: no devices; whoever drives the game sets the input.
    if (!window_) return;
    input.BeginFrame();
    pointer_.BeginPoll(input);
    // Taken once before the loop, so a resize that arrives while the queue is drained changes the
    // pointer mapping from the next poll on.
    const PointerView view = CurrentPointerView();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (pointer_.Handle(event, view, input)) continue;
        if (event.type == SDL_QUIT) input.quitRequested = true;
        // SDL sends SDL_QUIT for a close only when the last window goes, so with several windows
        // open the close has to be caught here. When both events arrive the flag is just set
        // twice.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
            input.quitRequested = true;
        }
        // A held key sends repeats with a nonzero repeat count. Skipping them keeps a held F11
        // from switching the window back and forth.
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) HandleKey(event.key, input);
        // Either reset empties the whole cache, and later paints fill it again. painter_ is set by
        // now: Open fails without it, and MakeSdlRenderer then drops the object.
        if (event.type == SDL_RENDER_DEVICE_RESET || event.type == SDL_RENDER_TARGETS_RESET) {
            painter_->ForgetTextures();
        }
    }
}

bool SdlRenderer::IsFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test also
    // holds for the desktop mode that SetFullscreen uses.
    return window_ != nullptr && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlRenderer::SetFullscreen(bool on) {
    if (window_ != nullptr)
        SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlRenderer::HandleKey(const SDL_KeyboardEvent& key, InputState& input) {
    switch (key.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            input.backPressed = true;
            break;
        case SDL_SCANCODE_SPACE:
            input.spacePressed = true;
            break;
        case SDL_SCANCODE_F11:
            SetFullscreen(!IsFullscreen());
            input.fullscreenToggled = true;
            break;
        default:
            break;
    }
}

void SdlRenderer::Present(const DrawList& list) {
    if (!renderer_) return;
    const Vec2 size = ViewSize();
    if (size.x < 1.0f || size.y < 1.0f) return;  // minimised
    painter_->Paint(list, static_cast<int>(size.x), static_cast<int>(size.y));
    SDL_RenderPresent(renderer_.get());
}

// Keeps the last surface, renderer and painter while the size matches, and with them the painter's
// textures. On a new size they go in order of dependence: the painter's textures belong to the
// renderer, which draws into the surface.
bool SdlRenderer::PrepareShot(int width, int height, std::string& error) {
    if (shotSurface_ && shotSurface_->w == width && shotSurface_->h == height) return true;
    shotPainter_.reset();
    shotRenderer_.reset();
    // No alpha channel: the picture is opaque, whatever the blending left in alpha.
    shotSurface_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    if (shotSurface_) shotRenderer_.reset(SDL_CreateSoftwareRenderer(shotSurface_.get()));
    if (!shotRenderer_) {
        error = std::string("cannot make the screenshot renderer: ") + SDL_GetError();
        // An empty surface makes the size test at the top fail, so the next call tries again
        // instead of reporting success with no renderer.
        shotSurface_.reset();
        return false;
    }
    shotPainter_ = std::make_unique<Painter>(*shotRenderer_, sprites_, fonts_);
    return true;
}

bool SdlRenderer::SaveScreenshot(const DrawList& list, const std::string& path, int width,
                                 int height, std::string& error) {
    // Checked before PrepareShot, so a refused size leaves the kept surface and its textures
    // alone.
    if (width <= 0 || height <= 0 || width > MAX_SCREENSHOT_SIDE || height > MAX_SCREENSHOT_SIDE) {
        error = "screenshot size " + std::to_string(width) + "x" + std::to_string(height) +
                " is not between 1 and " + std::to_string(MAX_SCREENSHOT_SIDE) + " a side";
        return false;
    }
    if (!PrepareShot(width, height, error)) return false;
    shotPainter_->Paint(list, width, height);
    // SDL may hold draw calls back in a batch; the flush makes them reach the surface's pixels
    // before these are saved.
    SDL_RenderFlush(shotRenderer_.get());
    if (IMG_SavePNG(shotSurface_.get(), path.c_str()) != 0) {
        error = path + ": cannot write the screenshot: " + IMG_GetError();
        return false;
    }
    return true;
}

// In pixels, not window points. If the query fails, both sides stay 0 and Present skips the frame.
Vec2 SdlRenderer::ViewSize() const {
    if (!renderer_) return headlessSize_;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// The libraries are shared, so their counts cover window and screenshots together. Each painter
// has its own textures, so those are added up.
RenderStats SdlRenderer::Stats() const {
    RenderStats stats;
    stats.spriteRasterisations = sprites_.RasterisationCount();
    stats.textRenders = fonts_.RenderCount();
    if (painter_) stats.cachedTextures += painter_->CachedTextures();
    if (shotPainter_) stats.cachedTextures += shotPainter_->CachedTextures();
    return stats;
}

}  // namespace

// Returns null with error filled when opening fails; whatever had been started by then is released
// with the renderer object.
std::unique_ptr<Renderer> MakeSdlRenderer(const WindowOptions& options,
                                          const std::string& assetsDir, std::string& error) {
    auto renderer = std::make_unique<SdlRenderer>();
    if (!renderer->Open(options, assetsDir, error)) return nullptr;
    return renderer;
}

}  // namespace platform

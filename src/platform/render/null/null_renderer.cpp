#include <string>

#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_catalog.h"
#include "platform/render/view_mapping.h"

namespace platform {
namespace {

// The headless stand-in: draws nothing and leaves input to whoever drives the game (tests, the
// automation console), but still knows the sprite names so scene checks work without SDL.
class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(SpriteCatalog catalog) : catalog_(std::move(catalog)) {}

    SpriteId SpriteIdOf(const std::string& name) override { return catalog_.IdOf(name); }
    bool HasSprite(const std::string& name) const override { return catalog_.Has(name); }
    void PollInput(InputState&) override {}
    void Present(const DrawList&) override {}
    bool SaveScreenshot(const DrawList&, const std::string&, int, int,
                        std::string& error) override {
        error = "screenshots need the SDL renderer";
        return false;
    }
    Vec2 ViewSize() const override { return {CANVAS_WIDTH, CANVAS_HEIGHT}; }

private:
    SpriteCatalog catalog_;
};

}  // namespace

std::unique_ptr<Renderer> MakeNullRenderer() {
    return std::make_unique<NullRenderer>(SpriteCatalog{});
}

// A sprites folder that cannot be listed is reported and leaves the catalog empty, so the scene
// checks then name every sprite as missing.
std::unique_ptr<Renderer> MakeNullRenderer(const std::string& assetsDir) {
    SpriteCatalog catalog;
    std::string error;
    if (!catalog.Scan(assetsDir, error)) {
        LogWarning("%s", error.c_str());
        catalog = SpriteCatalog{};
    }
    return std::make_unique<NullRenderer>(std::move(catalog));
}

}  // namespace platform

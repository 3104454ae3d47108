#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_provider.h"
#include "platform/audio/audio_device.h"
#include "platform/engine/draw_system.h"
#include "platform/engine/pointer_router.h"
#include "platform/entity/world.h"
#include "platform/input/input_state.h"
#include "platform/input/input_tap.h"
#include "platform/os/clock.h"
#include "platform/os/operating_system.h"
#include "platform/prefs/preferences.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"

namespace platform {

class TemplateLibrary;
class SceneManager;

// The physics layer as the frame sees it: steps and delivers trigger reports.
class PhysicsSystem {
public:
    virtual ~PhysicsSystem() = default;
    virtual void Step(float seconds) = 0;
    // Calls OnTriggerEnter2D/OnTriggerExit2D for what the last step gathered.
    virtual void DeliverReports() = 0;
};

// The engine's services and the frame function. One engine runs at a time; game code reaches
// the services through GetEngine().
class Engine {
public:
    struct Services {
        std::unique_ptr<Renderer> renderer;
        std::unique_ptr<AudioDevice> audio;
        std::unique_ptr<Preferences> prefs;
        std::unique_ptr<OperatingSystem> os;
        std::unique_ptr<AdProvider> ads;
        std::unique_ptr<Clock> clock;
        std::unique_ptr<PhysicsSystem> physics;
    };

    Engine(Services services, const std::string& assetsDir);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Runs one frame of the given real length (headless runs pass 1/60 s), then any frames an
    // input tap catching up on a record asks for.
    void Frame(float realSeconds);
    // Quitting: every component hears OnApplicationQuit, then the world is emptied.
    void Shutdown();

    World& GetWorld() { return world_; }
    Renderer& GetRenderer() { return *services_.renderer; }
    AudioDevice& Audio() { return *services_.audio; }
    Preferences& Prefs() { return *services_.prefs; }
    OperatingSystem& Os() { return *services_.os; }
    AdProvider& Ads() { return *services_.ads; }
    Clock& Calendar() { return *services_.clock; }
    // Replaces the device's date (tests and the console's hidden "today" command).
    void SetCalendar(std::unique_ptr<Clock> clock) { services_.clock = std::move(clock); }
    TemplateLibrary& Templates() { return *templates_; }
    SceneManager& Scenes() { return *scenes_; }
    DrawSystem& Drawing() { return drawing_; }
    PointerRouter& Pointer() { return pointer_; }
    InputState& Input() { return input_; }
    // The last frame's picture (for screenshots and tests). Frames that nobody sees build no
    // draw list, so it is gathered here on first asking; the overlay is the one the frame painted.
    const DrawList& LastDrawList();
    // The canvas of the screen (1080 high, as wide as the screen's shape), read from the
    // renderer at the start of each frame; user-interface layout and the camera follow it.
    Vec2 CanvasSize() const { return canvasSize_; }
    // Lays the last frame out again for a screen of another size and gathers its draw list
    // (no time passes; the fade stays as the frame painted it), so it can be photographed at
    // that shape. RedrawFor(GetRenderer().ViewSize()) goes back to the screen's own shape.
    void RedrawFor(Vec2 screenPixels);
    DrawList& CurrentDrawList() { return drawList_; }
    // Builds the draw list in every frame, presented or not (benchmarks of drawing).
    void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    const std::string& AssetsDir() const { return assetsDir_; }

    // Work run every frame after the physics steps (path answers, for one).
    void AddLateWork(std::function<void()> work) { lateWork_.push_back(std::move(work)); }
    // Pointer input injected by automation instead of the device.
    void SetInputOverride(bool on) { inputOverride_ = on; }
    // The one tap on the input phase (nullptr: none); the tap outlives its registration.
    void SetInputTap(InputTap* tap) { inputTap_ = tap; }
    InputTap* Tap() const { return inputTap_; }

private:
    void RunFrame(float realSeconds);

    Services services_;
    std::string assetsDir_;
    World world_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<SceneManager> scenes_;
    DrawSystem drawing_;
    PointerRouter pointer_;
    InputState input_;
    PointerSnapshot lastFramePointer_;
    Vec2 canvasSize_{1920.0f, 1080.0f};
    DrawList drawList_;
    std::vector<std::function<void()>> lateWork_;
    bool inputOverride_ = false;
    InputTap* inputTap_ = nullptr;
    bool drawEveryFrame_ = false;
    bool drawListCurrent_ = false;  // drawList_ holds the items of the last frame
};

Engine& GetEngine();
bool HasEngine();

}  // namespace platform

#include "platform/engine/engine.h"

#include <cassert>

#include "platform/ads/ad_provider.h"
#include "platform/audio/audio_device.h"
#include "platform/colliders/colliders.h"
#include "platform/os/clock.h"
#include "platform/os/operating_system.h"
#include "platform/prefs/preferences.h"
#include "platform/registry/asset_refs.h"
#include "platform/render/renderer.h"
#include "platform/render/view_mapping.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "platform/time/game_time.h"

namespace platform {

namespace {
Engine* running = nullptr;
}

Engine& GetEngine() {
    assert(running != nullptr);
    return *running;
}
bool HasEngine() {
    return running != nullptr;
}

Engine::Engine(Services services, const std::string& assetsDir)
    : services_(std::move(services)), assetsDir_(assetsDir) {
    assert(running == nullptr && "one engine at a time");
    running = this;
    templates_ = std::make_unique<TemplateLibrary>(assetsDir + "/templates");
    scenes_ = std::make_unique<SceneManager>(assetsDir + "/scenes", *templates_);
    SetTemplates(templates_.get());
    SetScenes(scenes_.get());
    Renderer* renderer = services_.renderer.get();
    AudioDevice* audio = services_.audio.get();
    AssetLookups::Get().sprite = [renderer](const std::string& name, std::uint32_t& id) {
        if (renderer == nullptr || !renderer->HasSprite(name)) return false;
        id = renderer->SpriteIdOf(name);
        return true;
    };
    AssetLookups::Get().clip = [audio](const std::string& name, std::uint32_t& id) {
        id = audio != nullptr ? audio->ClipIdOf(name) : NO_CLIP;
        return id != NO_CLIP;
    };
    Time() = GameTime{};
    pointer_.SetColliderPicker(&Physics2D::PickEntity);
}

Engine::~Engine() {
    world_.DestroyAll();
    AssetLookups::Get() = AssetLookups{};
    SetTemplates(nullptr);
    SetScenes(nullptr);
    running = nullptr;
}

void Engine::Frame(float realSeconds) {
    RunFrame(realSeconds);
    // A resumed level replays its record back to back, undrawn, before the next real frame.
    while (inputTap_ != nullptr && inputTap_->IsCatchingUp()) RunFrame(realSeconds);
}

void Engine::RunFrame(float realSeconds) {
    // 1. Input: read the device (or keep what automation set); the tap records it or puts a
    // record's input in its place; then route the pointer.
    if (inputOverride_) {
        // The console sets the current pointer; the previous one is what the last frame saw.
        input_.previous = lastFramePointer_;
    } else {
        input_.BeginFrame();
        if (services_.renderer) services_.renderer->PollInput(input_);
    }
    // The screen's shape is part of the input: the layout and the pointer's mapping follow it.
    if (services_.renderer) input_.canvasSize = CanvasSizeFor(services_.renderer->ViewSize());
    if (inputTap_ != nullptr) inputTap_->OnInput(realSeconds, input_);
    // Frames of a replay still catching up go undrawn; its last one is drawn.
    const bool drawn = inputTap_ == nullptr || !inputTap_->IsCatchingUp();
    canvasSize_ = input_.canvasSize;
    drawList_.canvasSize = canvasSize_;
    pointer_.Route(input_);

    // 2. Clock: game time moves by the real frame times the time scale.
    const int steps = Time().BeginFrame(realSeconds);
    if (services_.audio) services_.audio->Advance(realSeconds);

    // 3. Update, then delayed calls, then timed routines.
    world_.RunUpdate();
    world_.Invokes().Run();
    world_.Routines().RunFramePhase();

    // 4. Physics steps, each followed by its trigger reports.
    for (int i = 0; i < steps; ++i) {
        world_.RunFixedUpdate();
        if (services_.physics) {
            services_.physics->Step(Time().fixedDeltaTime);
            services_.physics->DeliverReports();
        }
    }

    // 5. Late work: late updates, a step of any scene load, path answers.
    world_.RunLateUpdate();
    scenes_->Step();
    for (auto& work : lateWork_) work();

    // 6. Drawing: the controls are arranged for the pointer in every frame; the frame is
    // gathered only when it will be presented; end-of-frame routines paint over it (the fades).
    const bool presents = drawn && services_.renderer && services_.renderer->Presents();
    drawList_.Clear();
    drawing_.Arrange();
    drawListCurrent_ = presents || (drawn && drawEveryFrame_);
    if (drawListCurrent_) drawing_.Collect(drawList_);
    world_.Routines().RunEndOfFramePhase();
    if (presents) services_.renderer->Present(drawList_);

    // 7. Deferred destroys, at the one safe point of the frame.
    world_.FlushDestroyed();
    lastFramePointer_ = input_.current;
    if (inputTap_ != nullptr) inputTap_->AfterFrame();
}

const DrawList& Engine::LastDrawList() {
    if (!drawListCurrent_) {
        drawList_.world.clear();
        drawList_.canvas.clear();
        drawing_.Collect(drawList_);
        drawListCurrent_ = true;
    }
    return drawList_;
}

void Engine::RedrawFor(Vec2 screenPixels) {
    canvasSize_ = CanvasSizeFor(screenPixels);
    drawList_.canvasSize = canvasSize_;
    drawList_.world.clear();
    drawList_.canvas.clear();
    drawing_.Arrange();
    drawing_.Collect(drawList_);
    drawListCurrent_ = true;
}

void Engine::Shutdown() {
    world_.RunApplicationQuit();
    world_.DestroyAll();
}

}  // namespace platform

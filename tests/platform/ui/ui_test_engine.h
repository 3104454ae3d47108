/*
 * Runs a real platform::Engine whose renderer draws nothing, so a test can build entities from
 * JSON, step time by hand and read back what would have been drawn. The engine owns the
 * RecordingRenderer, while TestEngine keeps a plain pointer to it for changing the screen size or
 * turning a sprite id back into its name. The usual order is Build, then Frame, then WorldItems or
 * CanvasInOrder, because both read the last frame's draw list. Pointer input is written straight
 * into the engine's input state, with a frame run after each change.
 */
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/ads/ad_provider.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_device.h"
#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/os/clock.h"
#include "platform/os/operating_system.h"
#include "platform/prefs/preferences.h"
#include "platform/registry/load_context.h"
#include "platform/render/draw_order.h"
#include "platform/render/renderer.h"
#include "platform/scene/entity_builder.h"
#include "platform/scene/template_library.h"
#include "platform/ui/ui.h"

namespace uitest {

// Knows every sprite name except those under "missing/", giving ids in the order asked.
class RecordingRenderer final : public platform::Renderer {
public:
    // Ids start at 1 in order of first use. Asking for a known name again leaves both containers
    // alone and returns its old id, so id n always belongs to names_[n - 1].
    platform::SpriteId SpriteIdOf(const std::string& name) override {
        auto [it, added] = ids_.emplace(name, static_cast<platform::SpriteId>(names_.size() + 1));
        if (added) names_.push_back(name);
        return it->second;
    }
    // Searching backwards from position 0 can match only at the start: "missing/a" is unknown,
    // "ui/missing/a" is known.
    bool HasSprite(const std::string& name) const override {
        return name.rfind("missing/", 0) != 0;
    }
    void PollInput(platform::InputState&) override {}
    void Present(const platform::DrawList&) override { ++presented; }
    bool SaveScreenshot(const platform::DrawList&, const std::string&, int, int,
                        std::string& error) override {
        error = "no screenshots in tests";
        return false;
    }
    platform::Vec2 ViewSize() const override { return viewSize; }
    // An id that was never given out, 0 included, makes at() throw.
    const std::string& NameOf(platform::SpriteId id) const { return names_.at(id - 1); }

    int presented = 0;
    platform::Vec2 viewSize{1920.0f, 1080.0f};  // the screen's pixels, which the canvas follows

private:
    std::unordered_map<std::string, platform::SpriteId> ids_;
    std::vector<std::string> names_;
};

// A real engine with the recording renderer, the user-interface and animation components
// registered and the pointer driven by the test.
class TestEngine {
public:
    explicit TestEngine(const std::string& assetsDir = ".") {
        platform::Engine::Services services;
        auto renderer = std::make_unique<RecordingRenderer>();
        // Taken before the move below, which leaves the local pointer null.
        renderer_ = renderer.get();
        services.renderer = std::move(renderer);
        engine_ = std::make_unique<platform::Engine>(std::move(services), assetsDir);
        platform::RegisterUiComponents();
        platform::RegisterAnimationComponents();
        engine_->SetInputOverride(true);
    }
    // clickSound is static and outlives the engine, so a value set by one test would still be
    // there in the next.
    ~TestEngine() { platform::Button::clickSound = nullptr; }

    platform::Engine& Get() { return *engine_; }
    RecordingRenderer& Renderer() { return *renderer_; }

    // Builds one entity tree from JSON as a scene file would, then wakes it. On a problem
    // returns nullptr and leaves the message in error.
    platform::Entity* Build(const std::string& text, std::string& error,
                            const std::string& file = "test.json") {
        platform::LoadContext ctx(file, &engine_->Templates());
        // Malformed JSON makes parse throw; only problems found while building come back through
        // error.
        platform::Entity* root =
            platform::BuildEntity(nlohmann::json::parse(text), nullptr, ctx, error);
        // Fixups need the finished tree. If they fail, the tree is destroyed and the call ends
        // like a failed build.
        if (root != nullptr && !ctx.RunFixups(error)) {
            root->Destroy();
            root = nullptr;
        }
        if (root == nullptr) {
            // As the scene loader does, the message starts with the file.
            if (error.rfind(file, 0) != 0) error = file + ": " + error;
            engine_->GetWorld().FlushDestroyed();
            return nullptr;
        }
        // Reached only after the build and its fixups succeeded, so no half-finished tree is
        // woken.
        engine_->GetWorld().ActivateLoaded(*root);
        return root;
    }
    // Records a failure without stopping the test, so callers still have to check for nullptr
    // before using the result.
    platform::Entity* Build(const std::string& text) {
        std::string error;
        platform::Entity* root = Build(text, error);
        if (root == nullptr) ADD_FAILURE() << error;
        return root;
    }

    void Frame(float seconds = 1.0f / 60.0f) { engine_->Frame(seconds); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    void PointerAt(platform::Vec2 canvas, bool down) {
        engine_->Input().current.canvas = canvas;
        engine_->Input().current.down = down;
        Frame();
    }
    void Tap(platform::Vec2 canvas) { Tap(canvas, canvas); }
    // Takes two frames: down at pressAt, then up at releaseAt, which may lie elsewhere.
    void Tap(platform::Vec2 pressAt, platform::Vec2 releaseAt) {
        PointerAt(pressAt, true);
        PointerAt(releaseAt, false);
    }

    // The canvas items of the last frame in drawing order.
    std::vector<platform::DrawItem> CanvasInOrder() const {
        // The sort fills order with indices into items and the result is a copy, so it stays valid
        // after later frames.
        const auto& items = engine_->LastDrawList().canvas;
        std::vector<std::uint32_t> order;
        platform::SortCanvasItems(items, order);
        std::vector<platform::DrawItem> sorted;
        for (std::uint32_t i : order) sorted.push_back(items[i]);
        return sorted;
    }
    // The engine's own list, not sorted here; read it again after each frame.
    const std::vector<platform::DrawItem>& WorldItems() const {
        return engine_->LastDrawList().world;
    }

private:
    RecordingRenderer* renderer_ = nullptr;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace uitest

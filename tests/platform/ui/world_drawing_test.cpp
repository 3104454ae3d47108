#include <gtest/gtest.h>

#include "platform/time/game_time.h"
#include "platform/ui/ui_test_engine.h"

namespace {

using platform::Vec2;

TEST(SpriteRendererTest, DrawsAtTheEntityWorldPlacement) {
    uitest::TestEngine t;
    platform::Entity* tower =
        t.Build(R"({"name": "Tower", "position": [2, 1, 0.5], "rotation": 30, "scale": [2, 2],
        "children": [{"name": "Body", "position": [0, 0.5], "scale": [-1, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "towers/normal", "size": [1.2, 0], "color": "#FF000080",
             "sortingOrder": 3}]}]})");
    ASSERT_NE(tower, nullptr);
    t.Frame();
    ASSERT_EQ(t.WorldItems().size(), 1u);
    const platform::DrawItem& item = t.WorldItems()[0];
    EXPECT_EQ(t.Renderer().NameOf(item.sprite), "towers/normal");
    // (0, 0.5) turned 30 degrees and doubled: (-0.5, 0.866) from the tower.
    EXPECT_NEAR(item.center.x, 1.5f, 1e-5);
    EXPECT_NEAR(item.center.y, 1.0f + 0.8660254f, 1e-5);
    EXPECT_FLOAT_EQ(item.z, 0.5f);
    EXPECT_FLOAT_EQ(item.rotation, 30.0f);
    EXPECT_FLOAT_EQ(item.size.x, 2.4f);
    EXPECT_GT(item.size.y, 10.0f * item.size.x);  // the free side leaves the aspect to the picture
    EXPECT_TRUE(item.flipX);                      // negative x scale mirrors it
    EXPECT_EQ(item.sortingOrder, 3);
    EXPECT_NEAR(item.tint.a, 128.0f / 255.0f, 1e-6);

    // Hidden with its entity, drawn again when shown.
    tower->SetActive(false);
    t.Frame();
    EXPECT_TRUE(t.WorldItems().empty());
    tower->SetActive(true);
    t.Frame();
    EXPECT_EQ(t.WorldItems().size(), 1u);
}

TEST(CameraTest, FirstEnabledCameraSetsTheViewAndThePointer) {
    uitest::TestEngine t;
    EXPECT_EQ(platform::Camera::Main(), nullptr);
    platform::Entity* main =
        t.Build(R"({"name": "Main Camera", "position": [3, 2, -10], "components": [
        {"type": "Camera", "orthographicSize": 5, "background": "#102030"}]})");
    platform::Entity* other = t.Build(R"({"name": "Other", "position": [50, 50], "components": [
        {"type": "Camera", "orthographicSize": 2}]})");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(other, nullptr);
    platform::Camera* camera = main->GetComponent<platform::Camera>();
    EXPECT_EQ(platform::Camera::Main(), camera);
    t.Frame();
    const platform::DrawList& list = t.Get().LastDrawList();
    EXPECT_FLOAT_EQ(list.cameraCenter.x, 3.0f);
    EXPECT_FLOAT_EQ(list.cameraCenter.y, 2.0f);
    EXPECT_FLOAT_EQ(list.cameraHeight, 10.0f);
    EXPECT_NEAR(list.clearColor.b, 0x30 / 255.0f, 1e-6);

    // The canvas centre is the camera's position; the top edge is 5 units up; y flips.
    const Vec2 centre = camera->ScreenToWorld({960, 540});
    EXPECT_FLOAT_EQ(centre.x, 3.0f);
    EXPECT_FLOAT_EQ(centre.y, 2.0f);
    const Vec2 top = camera->ScreenToWorld({960 + 108, 0});
    EXPECT_FLOAT_EQ(top.x, 4.0f);
    EXPECT_FLOAT_EQ(top.y, 7.0f);
    const Vec2 back = camera->WorldToScreen({4.0f, 7.0f});
    EXPECT_NEAR(back.x, 1068.0f, 1e-3);
    EXPECT_NEAR(back.y, 0.0f, 1e-3);
    const Vec2 routed = t.Get().Pointer().WorldPoint({960 + 108, 0});
    EXPECT_FLOAT_EQ(routed.x, 4.0f);
    EXPECT_FLOAT_EQ(routed.y, 7.0f);

    // With the main camera gone the other one takes over.
    main->SetActive(false);
    EXPECT_EQ(platform::Camera::Main(), other->GetComponent<platform::Camera>());
    t.Frame();
    EXPECT_FLOAT_EQ(t.Get().LastDrawList().cameraHeight, 4.0f);
    EXPECT_FLOAT_EQ(t.Get().Pointer().WorldPoint({960, 540}).x, 50.0f);
}

// Labels and bars outside a canvas draw in the world where their entity is, sized in world
// units by their UIRect, and sort like sprites.
TEST(WorldControlsTest, LabelsAndBarsOutsideACanvasDrawInTheWorld) {
    uitest::TestEngine t;
    t.Build(R"({"name": "HealthBar", "position": [4, 3, -1], "children": [
        {"name": "Fill", "components": [{"type": "UIRect", "pivot": [0, 0.5], "sizeDelta": [0.8, 0.1]},
                                        {"type": "Image", "imageType": "Filled", "fillAmount": 0.5, "sortingOrder": 20}]},
        {"name": "Price", "scale": 2, "components": [{"type": "Text", "text": "15", "fontSize": 27, "sortingOrder": 21}]}]})");
    t.Frame();
    EXPECT_TRUE(t.Get().LastDrawList().canvas.empty());
    ASSERT_EQ(t.WorldItems().size(), 2u);
    const platform::DrawItem& bar = t.WorldItems()[0];
    EXPECT_EQ(bar.space, platform::DrawSpace::World);
    EXPECT_FLOAT_EQ(bar.center.x, 4.4f);  // pivot at the left edge
    EXPECT_FLOAT_EQ(bar.center.y, 3.0f);
    EXPECT_FLOAT_EQ(bar.size.x, 0.8f);
    EXPECT_FLOAT_EQ(bar.fill, 0.5f);
    EXPECT_FLOAT_EQ(bar.z, -1.0f);
    EXPECT_EQ(bar.sortingOrder, 20);
    const platform::DrawItem& label = t.WorldItems()[1];
    EXPECT_EQ(label.kind, platform::DrawKind::Text);
    EXPECT_FLOAT_EQ(label.size.y,
                    0.5f);  // 27 px is a quarter unit on the screen, doubled by the scale
    EXPECT_EQ(label.sortingOrder, 21);
}

TEST(ParticleEmitterTest, BurstsLiveTheirLifetimeInAFixedPool) {
    uitest::TestEngine t;
    platform::Entity* fx = t.Build(R"({"name": "Explosion", "position": [1, 1], "components": [
        {"type": "ParticleEmitter", "sprite": "effects/particle", "maxParticles": 8, "burst": 12,
         "lifetime": [0.5, 0.5], "speed": [2, 2], "angle": 90, "spread": 0, "gravity": [0, -10],
         "startSize": 0.4, "endSize": 0, "startColor": "#FFD45A", "endColor": "#FF8A2A00"}]})");
    ASSERT_NE(fx, nullptr);
    auto* emitter = fx->GetComponent<platform::ParticleEmitter>();
    EXPECT_EQ(emitter->AliveCount(), 8);  // the pool is full; the rest are skipped
    t.Frame(0.25f);
    ASSERT_EQ(t.WorldItems().size(), 8u);
    const platform::DrawItem& p = t.WorldItems()[0];
    // Straight up at 2 units/s under gravity 10 for a quarter second.
    EXPECT_NEAR(p.center.x, 1.0f, 1e-5);
    EXPECT_NEAR(p.center.y, 1.0f + (2.0f - 10.0f * 0.25f) * 0.25f, 1e-5);
    EXPECT_NEAR(p.size.x, 0.2f, 1e-5);
    EXPECT_NEAR(p.tint.a, 0.5f, 1e-5);

    // Game time stands still at time scale 0, and so do the particles.
    platform::Time().timeScale = 0.0f;
    t.Frame(0.25f);
    EXPECT_EQ(emitter->AliveCount(), 8);
    platform::Time().timeScale = 1.0f;
    t.Frame(0.25f);
    t.Frame(0.05f);
    EXPECT_EQ(emitter->AliveCount(), 0);
    t.Frame();
    EXPECT_TRUE(t.WorldItems().empty());
}

TEST(ParticleEmitterTest, ContinuousEmissionStopsAfterItsDuration) {
    uitest::TestEngine t;
    platform::Entity* fx = t.Build(R"({"name": "Frost", "components": [
        {"type": "ParticleEmitter", "sprite": "effects/particle", "maxParticles": 64, "rate": 20,
         "duration": 0.5, "lifetime": [5, 5]}]})");
    ASSERT_NE(fx, nullptr);
    auto* emitter = fx->GetComponent<platform::ParticleEmitter>();
    for (int i = 0; i < 10; ++i) t.Frame(0.1f);
    EXPECT_EQ(emitter->AliveCount(), 10);  // 20 a second for half a second
    EXPECT_FALSE(emitter->IsEmitting());
    emitter->Emit(3);
    EXPECT_EQ(emitter->AliveCount(), 13);
}

}  // namespace

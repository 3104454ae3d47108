// Draws a busy battlefield frame (the painted ground with a road, 24 towers on their spots, 200
// tinted enemies with health bars, 60 arrows in flight, 40 floating labels and a HUD of panels,
// icons and labels) at 1920x1080 and prints frames per second, the 99th
// percentile frame time, the rasterisations done in steady frames and each layer's share.
//   render_bench [--frames N] [--window] [--screenshot FILE]
// Without --window it draws with the software renderer on the offscreen video driver; with
// --window it opens a real window (run it under xvfb-run -a when there is no display).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/sprite_catalog.h"

namespace {

using platform::DrawItem;
using platform::DrawKind;
using platform::DrawList;
using platform::DrawSpace;
using platform::SpriteId;

// Loads a set of sprites, turns it into a Scene and times a renderer drawing that scene. Each
// timed frame is polled, built and presented: BuildFrame clears one shared DrawList, the entries
// of LAYERS append their items, and the renderer draws the result. What a frame holds depends only
// on the Scene and the time passed in, so the same index gives the same items on every run. Whole
// frames are timed first, after a warm-up, then each layer alone against a bare clear. Text items
// point into the Scene's strings, so the Scene must be complete before the first frame and stay
// unchanged afterwards.
constexpr int ENEMIES = 200;
constexpr int TOWERS = 24;
constexpr int ARROWS = 60;
constexpr int ROAD_PIECES = 18;
constexpr int LABELS = 40;
// Drawn but not timed, so that pictures and texts prepared on first use stay out of the steady
// figures. At 60 frames to the second this is two seconds of animation, two full cycles of every
// floating label.
constexpr int WARM_UP_FRAMES = 120;

struct Options {
    int frames = 600;
    bool window = false;
    std::string screenshot;  // also save the last frame as a PNG, to look at
};

// An option that lacks its value falls through to the last branch and is refused like an unknown
// one. atoi gives 0 for text that is no number, so "--frames abc" is caught by the final check.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0) {
            options.window = true;
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            options.screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            options.frames = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    return options.frames > 0;
}

// The game's own sprites when they load, else the render tests' pictures.
struct SpriteNames {
    std::vector<std::string> enemies;
    std::vector<std::string> towers;
    std::vector<std::string> all;
};

// Tries the folders in order and returns a renderer for the first that has at least one sprite and
// can be opened, or null. The names are filled in only once the renderer exists, so a skipped
// folder leaves none behind.
std::unique_ptr<platform::Renderer> OpenRenderer(SpriteNames& sprites) {
    platform::WindowOptions window;
    window.width = 1920;
    window.height = 1080;
    window.vsync = false;
    window.title = "Soulspire render bench";
    // SOULSPIRE_SOURCE_ASSETS must be a string literal, as the second path is formed by joining
    // two literals at compile time.
    const std::string assetDirs[] = {SOULSPIRE_SOURCE_ASSETS,
                                     SOULSPIRE_SOURCE_ASSETS "/../tests/platform/render/data"};
    for (const std::string& dir : assetDirs) {
        platform::SpriteCatalog catalog;
        std::string error;
        if (!catalog.Scan(dir, error) || catalog.Count() == 0) continue;
        auto renderer = platform::MakeSdlRenderer(window, dir, error);
        if (!renderer) {
            std::fprintf(stderr, "skipping %s: %s\n", dir.c_str(), error.c_str());
            continue;
        }
        // Ids count from 1 up to and including Count().
        for (SpriteId id = 1; id <= catalog.Count(); ++id) {
            const std::string& name = catalog.NameOf(id);
            if (name.starts_with("enemies/")) sprites.enemies.push_back(name);
            if (name.starts_with("towers/")) sprites.towers.push_back(name);
            sprites.all.push_back(name);
        }
        std::printf("sprites from %s (%zu enemies, %zu towers)\n", dir.c_str(),
                    sprites.enemies.size(), sprites.towers.size());
        return renderer;
    }
    return nullptr;
}

// The enemy and tower lists must not be empty, because their sizes are used as divisors when
// sprites are handed out in turn. main keeps this by falling back to all names, of which
// OpenRenderer guarantees at least one.
struct Scene {
    std::vector<SpriteId> enemySprites;
    std::vector<SpriteId> towerSprites;
    SpriteId ground = platform::NO_SPRITE;  // missing pictures are simply not drawn
    SpriteId road = platform::NO_SPRITE;
    SpriteId arrow = platform::NO_SPRITE;
    std::vector<std::string> labels;
    // Read by position: 0 to 2 are the top panels' texts, 3 to 8 the costs on the six buttons.
    std::vector<std::string> hudTexts;
};

DrawItem Flat(DrawKind kind, DrawSpace space, platform::Vec2 center, platform::Vec2 size,
              platform::Color tint) {
    DrawItem item;
    item.kind = kind;
    item.space = space;
    item.center = center;
    item.size = size;
    item.tint = tint;
    return item;
}

// Enemies drift right at 0.8 units a second and wrap from 8.5 back to -8.5, while y swings between
// -4 and 4. Enemy 50 at time 0 has 18.5, which wraps to 1.5 and gives x = -7. Bodies and health
// bars both take their place from here, so a bar stays over its enemy. The time must not be
// negative, or fmod would put x left of -8.5.
platform::Vec2 EnemyAt(int i, float t) {
    const float fi = static_cast<float>(i);
    return {std::fmod(fi * 0.37f + t * 0.8f, 17.0f) - 8.5f, std::sin(fi * 1.7f + t * 0.5f) * 4.0f};
}

void AddEnemies(const Scene& scene, float t, DrawList& list) {
    for (int i = 0; i < ENEMIES; ++i) {
        const float fi = static_cast<float>(i);
        const auto [x, y] = EnemyAt(i, t);
        const float breathe = 1.0f + 0.03f * std::sin(t * 6.0f + fi);
        DrawItem body;
        body.sprite = scene.enemySprites[static_cast<std::size_t>(i) % scene.enemySprites.size()];
        body.center = {x, y};
        body.size = platform::Vec2{0.9f, 0.9f} * breathe;
        // Green swings between 0.7 and 1, with a different phase for each enemy, so the tints
        // differ across the crowd and from frame to frame.
        body.tint = {1.0f, 0.85f + 0.15f * std::sin(t * 9.0f + fi), 0.9f, 1.0f};
        body.flipX = i % 2 == 0;
        body.rotation = i % 7 == 0 ? 8.0f * std::sin(t * 4.0f + fi) : 0.0f;
        body.sortingOrder = 10;
        // A lower enemy gets a larger z, within -0.04 to 0.04; towers use the same factor, so both
        // kinds share one depth scale.
        body.z = -y * 0.01f;
        list.world.push_back(body);
    }
}

void AddHealthBars(float t, DrawList& list) {
    for (int i = 0; i < ENEMIES; ++i) {
        const float fi = static_cast<float>(i);
        const auto [x, y] = EnemyAt(i, t);
        DrawItem back = Flat(DrawKind::Panel, DrawSpace::World, {x, y + 0.6f}, {0.8f, 0.12f},
                             {0.1f, 0.05f, 0.05f, 0.9f});
        back.sortingOrder = 20;
        list.world.push_back(back);
        // The fill is 0.04 smaller than its back both ways, which leaves a rim of 0.02 all round.
        // Its order is one higher so that the back does not cover it.
        DrawItem health = Flat(DrawKind::Fill, DrawSpace::World, {x, y + 0.6f}, {0.76f, 0.08f},
                               {0.3f, 0.9f, 0.2f, 1.0f});
        // Stays between 0.25 and 1, so no bar is ever empty.
        health.fill = 0.25f + 0.75f * std::fabs(std::sin(fi * 0.3f + t * 0.2f));
        health.sortingOrder = 21;
        list.world.push_back(health);
    }
}

DrawItem Picture(SpriteId sprite, platform::Vec2 center, platform::Vec2 size, int order) {
    DrawItem item;
    item.sprite = sprite;
    item.center = center;
    item.size = size;
    item.sortingOrder = order;
    return item;
}

void AddGround(const Scene& scene, DrawList& list) {
    if (scene.ground != platform::NO_SPRITE) {
        list.world.push_back(Picture(scene.ground, {0, 0}, {17.78f, 10.0f}, -10));
    }
    if (scene.road == platform::NO_SPRITE) return;
    for (int i = 0; i < ROAD_PIECES; ++i) {
        // Pieces stand 1 unit apart from -8.5 to 8.5 but are 1.1 wide, so neighbours overlap by
        // 0.1 and no seam shows.
        list.world.push_back(
            Picture(scene.road, {static_cast<float>(i) - 8.5f, -0.5f}, {1.1f, 1.1f}, -5));
    }
}

void AddTowers(const Scene& scene, float t, DrawList& list) {
    for (int i = 0; i < TOWERS; ++i) {
        const float fi = static_cast<float>(i);
        // Even towers stand above the road and odd ones below, each 2.1 units from its middle at y
        // = -0.5; x runs from -8 to 8.1.
        const platform::Vec2 at{fi * 0.7f - 8.0f, i % 2 == 0 ? 1.6f : -2.6f};
        DrawItem tower =
            Picture(scene.towerSprites[static_cast<std::size_t>(i) % scene.towerSprites.size()], at,
                    {1.2f, 1.2f}, 8);
        tower.z = -at.y * 0.01f;
        list.world.push_back(tower);
        if (scene.arrow == platform::NO_SPRITE) continue;
        // 60 / 24 + 1 gives three arrows to a tower, and the second condition stops at 60 in all:
        // towers 0 to 19 shoot three each, 20 to 23 none.
        for (int k = 0; k < ARROWS / TOWERS + 1 && i * (ARROWS / TOWERS + 1) + k < ARROWS; ++k) {
            // The part of the flight done, from 0 up to 1, starting over every two thirds of a
            // second. For tower 0 and k = 2 at time 1 it is 2.3 wrapped to 0.3, so the arrow is
            // 0.45 right of and 0.45 below its tower.
            const float flight =
                std::fmod(t * 1.5f + fi * 0.13f + static_cast<float>(k) * 0.4f, 1.0f);
            DrawItem arrow =
                Picture(scene.arrow,
                        {at.x + flight * 1.5f, at.y + (at.y > 0 ? -1.0f : 1.0f) * flight * 1.5f},
                        {0.4f, 0.4f}, 15);
            arrow.rotation = at.y > 0 ? -45.0f : 45.0f;
            list.world.push_back(arrow);
        }
    }
}

void AddLabels(const Scene& scene, float t, DrawList& list) {
    for (int i = 0; i < LABELS; ++i) {
        const float fi = static_cast<float>(i);
        // Serves as both height and fade: a label climbs one unit in a second while its alpha
        // falls from 1 towards 0, then starts again.
        const float rise = std::fmod(t + fi * 0.1f, 1.0f);
        DrawItem label =
            Flat(DrawKind::Text, DrawSpace::World, {fi * 0.42f - 8.4f, std::cos(fi) * 3.0f + rise},
                 {0.0f, 0.45f}, {1.0f, 0.9f, 0.3f, 1.0f - rise});
        // A pointer into the Scene's vector: adding labels later could move the strings and leave
        // it dangling.
        label.text = &scene.labels[static_cast<std::size_t>(i)];
        label.sortingOrder = 30;
        list.world.push_back(label);
    }
}

void AddHud(const Scene& scene, DrawList& list) {
    const platform::Color panel{0.22f, 0.16f, 0.1f, 0.92f};
    const platform::Color brass{0.85f, 0.66f, 0.3f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        const platform::Vec2 at{200.0f + 330.0f * static_cast<float>(i), 70.0f};
        DrawItem box = Flat(DrawKind::Panel, DrawSpace::Canvas, at, {300, 90}, panel);
        box.cornerRadius = 24;
        box.outline = brass;
        box.outlineWidth = 5;
        list.canvas.push_back(box);
        DrawItem text = Flat(DrawKind::Text, DrawSpace::Canvas, at, {0, 40}, {1, 1, 1, 1});
        text.text = &scene.hudTexts[static_cast<std::size_t>(i)];
        list.canvas.push_back(text);
    }
    for (int i = 0; i < 6; ++i) {
        // Centres run from 420 to 1500 in steps of 216, which leaves 26 between buttons 190 wide.
        const platform::Vec2 at{420.0f + 216.0f * static_cast<float>(i), 980.0f};
        DrawItem button = Flat(DrawKind::Panel, DrawSpace::Canvas, at, {190, 150}, panel);
        button.cornerRadius = 30;
        button.outline = brass;
        button.outlineWidth = 6;
        list.canvas.push_back(button);
        DrawItem icon;
        icon.space = DrawSpace::Canvas;
        icon.sprite = scene.towerSprites[static_cast<std::size_t>(i) % scene.towerSprites.size()];
        icon.center = {at.x, at.y - 15.0f};
        icon.size = {100, 100};
        list.canvas.push_back(icon);
        DrawItem cost = Flat(DrawKind::Text, DrawSpace::Canvas, {at.x, at.y + 50.0f}, {0, 32},
                             {1.0f, 0.85f, 0.3f, 1.0f});
        cost.text = &scene.hudTexts[3 + static_cast<std::size_t>(i)];
        list.canvas.push_back(cost);
    }
}

void AddRangeCircle(const Scene&, DrawList& list) {
    DrawItem range = Flat(DrawKind::Circle, DrawSpace::World, {2, 0}, {6, 6}, {1, 1, 1, 0.12f});
    range.outline = {1, 1, 1, 0.7f};
    range.outlineWidth = 0.06f;
    // Between the road at -5 and the towers at 8.
    range.sortingOrder = 5;
    list.world.push_back(range);
}

// The frame's layers, each timed alone for its share of the whole.
struct Layer {
    const char* name;
    // A plain function pointer, so the lambdas in LAYERS must capture nothing; they adapt the
    // functions that take no time or no scene.
    void (*add)(const Scene& scene, float t, DrawList& list);
};
const Layer LAYERS[] = {
    {"ground and road", [](const Scene& s, float, DrawList& l) { AddGround(s, l); }},
    {"towers and arrows", AddTowers},
    {"enemies", AddEnemies},
    {"health bars", [](const Scene&, float t, DrawList& l) { AddHealthBars(t, l); }},
    {"floating labels", AddLabels},
    {"range circle", [](const Scene& s, float, DrawList& l) { AddRangeCircle(s, l); }},
    {"HUD", [](const Scene& s, float, DrawList& l) { AddHud(s, l); }},
};

// The whole frame (layer < 0), one layer alone, or nothing but the clear (layer past the end).
void BuildFrame(const Scene& scene, float t, int layer, DrawList& list) {
    list.Clear();
    list.clearColor = {0.32f, 0.45f, 0.22f, 1.0f};
    int index = 0;
    for (const Layer& l : LAYERS) {
        if (layer < 0 || layer == index) l.add(scene, t, list);
        ++index;
    }
}

// Takes a copy, so sorting leaves the caller's times in frame order. The index is rounded down:
// for 600 values and 0.99 it is 593, with six slower frames above it. The values must not be
// empty, since size() - 1 would wrap round; main always passes at least one.
double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: render_bench [--frames N] [--window] [--screenshot FILE]\n");
        return 2;
    }
    // Must come before OpenRenderer, because SDL reads the variable when its video starts. The
    // final 1 replaces a value already set in the environment.
    if (!options.window) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SpriteNames names;
    auto renderer = OpenRenderer(names);
    if (!renderer) {
        std::fprintf(stderr, "no sprites could be loaded\n");
        return 1;
    }
    Scene scene;
    // The render tests' pictures stand in for every kind when the game's are not there.
    for (const std::string& name : names.enemies.empty() ? names.all : names.enemies) {
        // Looked up again by name, because the catalog that OpenRenderer scanned is gone and the
        // items need this renderer's ids.
        scene.enemySprites.push_back(renderer->SpriteIdOf(name));
    }
    for (const std::string& name : names.towers.empty() ? names.all : names.towers) {
        scene.towerSprites.push_back(renderer->SpriteIdOf(name));
    }
    const auto optional = [&](const char* name) {
        return renderer->HasSprite(name) ? renderer->SpriteIdOf(name) : platform::NO_SPRITE;
    };
    scene.ground = optional("terrain/grass_background");
    scene.road = optional("terrain/road_straight");
    scene.arrow = optional("projectiles/arrow");
    for (int i = 0; i < LABELS; ++i)
        scene.labels.push_back(std::to_string(-(5 + i * 3)));  // damage numbers
    scene.hudTexts = {"Gold 1250", "Lives 20", "Wave 3/12", "70", "90", "120", "150", "200", "250"};

    DrawList list;
    platform::InputState input;
    // Time comes from the frame's index at a fixed 1/60 second, not from the clock, so a slow
    // machine draws the same scenes as a fast one.
    const auto frame = [&](int index, int layer) {
        renderer->PollInput(input);
        BuildFrame(scene, static_cast<float>(index) / 60.0f, layer, list);
        renderer->Present(list);
    };
    const auto time = [&](int index, int layer) {
        const auto frameStart = std::chrono::steady_clock::now();
        frame(index, layer);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                         frameStart)
            .count();
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i) frame(i, -1);
    const platform::RenderStats before = renderer->Stats();

    std::vector<double> times;
    // Reserved up front so that the vector does not grow inside the measured loop.
    times.reserve(static_cast<std::size_t>(options.frames));
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < options.frames; ++i) times.push_back(time(WARM_UP_FRAMES + i, -1));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const platform::RenderStats after = renderer->Stats();
    const platform::Vec2 size = renderer->ViewSize();
    // Printed before the layers are timed, as that reuses the list. With every picture present the
    // world holds 744 items and the canvas 24.
    std::printf("%s %.0fx%.0f, %zu world items, %zu canvas items\n",
                options.window ? "window" : "software renderer (offscreen)", size.x, size.y,
                list.world.size(), list.canvas.size());
    std::printf("frames %d  fps %.1f  median %.2f ms  p99 %.2f ms\n", options.frames,
                options.frames / seconds, Percentile(times, 0.5), Percentile(times, 0.99));
    std::printf(
        "steady frames: %llu sprite rasterisations, %llu text renders, %llu textures held\n",
        static_cast<unsigned long long>(after.spriteRasterisations - before.spriteRasterisations),
        static_cast<unsigned long long>(after.textRenders - before.textRenders),
        static_cast<unsigned long long>(after.cachedTextures));
    // Each layer alone, and the bare clear, in turn frame by frame so that the machine's
    // moods fall on all alike; a layer's cost is its median less the bare clear's.
    constexpr int LAYER_COUNT = static_cast<int>(std::size(LAYERS));
    // The extra last slot is for the bare clear, which BuildFrame gives when the layer equals
    // LAYER_COUNT.
    std::vector<std::vector<double>> layerTimes(LAYER_COUNT + 1);
    // A quarter of the frames asked for, but at least 10 so that a short run still has a usable
    // median: 600 gives 150, 8 gives 10.
    const int layerFrames = std::max(options.frames / 4, 10);
    for (int i = 0; i < layerFrames; ++i) {
        for (int layer = 0; layer <= LAYER_COUNT; ++layer) {
            layerTimes[static_cast<std::size_t>(layer)].push_back(time(WARM_UP_FRAMES + i, layer));
        }
    }
    const double bare = Percentile(layerTimes.back(), 0.5);
    std::vector<double> costs;
    double total = 0;
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        // Noise can put a cheap layer's median below the bare clear's, so the cost is held at 0 or
        // more. Shares are of the sum of these costs, not of the whole frame's time.
        costs.push_back(
            std::max(Percentile(layerTimes[static_cast<std::size_t>(layer)], 0.5) - bare, 0.0));
        total += costs.back();
    }
    std::printf("clear and present alone: median %.2f ms\n", bare);
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        const double cost = costs[static_cast<std::size_t>(layer)];
        std::printf("layer %-18s median %6.2f ms  share %4.1f %%\n", LAYERS[layer].name, cost,
                    total > 0 ? 100.0 * cost / total : 0.0);
    }
    // The screenshot shows the whole frame.
    BuildFrame(scene, static_cast<float>(WARM_UP_FRAMES) / 60.0f, -1, list);
    std::string error;
    if (!options.screenshot.empty() &&
        !renderer->SaveScreenshot(list, options.screenshot, 1920, 1080, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

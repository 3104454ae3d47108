#include "waves/road_painter.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/ui/sprite_lookup.h"

namespace {
// A smaller step would only burn draw calls; the dots already overlap well before this.
constexpr float MIN_STEP = 0.02f;
// Enough for a road across the map and back many times; a longer one is drawn only this far.
constexpr std::size_t MAX_DOTS = 100'000;
}  // namespace

std::vector<platform::Vec2> RoadPainter::LayDots(const std::vector<platform::Vec2>& waypoints,
                                                 float step) {
    std::vector<platform::Vec2> dots;
    if (waypoints.empty()) return dots;
    step = std::max(step, MIN_STEP);
    dots.push_back(waypoints.front());
    float carried = 0.0f;  // distance walked since the last dot
    for (std::size_t i = 0; i + 1 < waypoints.size(); ++i) {
        const platform::Vec2 a = waypoints[i];
        const platform::Vec2 b = waypoints[i + 1];
        const float length = platform::Distance(a, b);
        if (!(length > 0.0f)) continue;
        float at = step - carried;
        // Far from the origin a float step can be lost in the sum: the walk is also bounded by
        // the dots the segment can hold, so it always ends.
        const double room = std::max(0.0, (static_cast<double>(length) - at) / step) + 2.0;
        if (static_cast<double>(dots.size()) + room > static_cast<double>(MAX_DOTS)) break;
        const auto most = static_cast<std::size_t>(room);
        for (std::size_t k = 0; at <= length && k < most; ++k, at += step)
            dots.push_back(a + (b - a) * (at / length));
        carried = length - (at - step);
    }
    if (!(dots.back() == waypoints.back())) dots.push_back(waypoints.back());
    return dots;
}

void RoadPainter::OnEnable() {
    std::vector<platform::Vec2> points;
    const platform::Entity& road = GetEntity();
    for (std::size_t i = 0; i < road.ChildCount(); ++i)
        points.push_back(road.Child(i)->Position().Xy());
    dots_ = LayDots(points, spacing * dotSize);
    platform::GetEngine().Drawing().Add(*this);
}

void RoadPainter::OnDisable() {
    platform::GetEngine().Drawing().Remove(*this);
}

void RoadPainter::Draw(platform::DrawList& list) {
    const platform::SpriteId edge = platform::ResolveSprite(edgeSprite);
    const platform::SpriteId dot = platform::ResolveSprite(dotSprite);
    platform::DrawItem item;
    item.kind = platform::DrawKind::Sprite;
    item.space = platform::DrawSpace::World;
    item.size = {dotSize, dotSize};
    for (const auto& [sprite, order] :
         {std::pair{edge, sortingOrder}, std::pair{dot, sortingOrder + 1}}) {
        if (sprite == platform::NO_SPRITE) continue;
        item.sprite = sprite;
        item.sortingOrder = order;
        for (platform::Vec2 p : dots_) {
            item.center = p;
            list.world.push_back(item);
        }
    }
}

#include "waves/level_view.h"

#include <algorithm>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/ui/camera.h"
#include "waves/wave_manager.h"

namespace {
// Beyond the centres of the road ends and spots: half a spawn portal or goal gate (1.5 units)
// and a tower's top, so nothing the player needs is cut at the screen's edge.
constexpr float AREA_MARGIN = 0.8f;

struct Bounds {
    platform::Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    platform::Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

    void Add(platform::Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    bool IsEmpty() const { return max.x < min.x || max.y < min.y; }
};
}  // namespace

void KeepPlayingAreaInView(const WaveManager& level) {
    platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) return;
    Bounds area;
    for (int road = 0; road < static_cast<int>(level.roads.size()); ++road) {
        for (const platform::Vec3& point : level.SetWayPoint(road)) area.Add(point.Xy());
    }
    if (const platform::Entity* spots = platform::GetEngine().GetWorld().Find("PlaceHolders")) {
        for (std::size_t i = 0; i < spots->ChildCount(); ++i) {
            if (const platform::Entity* spot = spots->Child(i)) area.Add(spot->Position().Xy());
        }
    }
    if (area.IsEmpty()) return;
    const platform::Vec2 margin{AREA_MARGIN, AREA_MARGIN};
    camera->KeepInView(area.min - margin, area.max + margin);
}

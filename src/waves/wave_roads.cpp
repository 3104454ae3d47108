/*
 * Handles the map side of a level: it reads waypoints from the roads' child entities, tests
 * whether a building would cut a road, shows a route as pooled fragments and keeps the building
 * counts. Enemies share one waypoint list per road through roadRoutes_, while pathFragments holds
 * what is on show until the timer, a build or a sale hides it. Builds and sales update their count
 * and hide the route before the subscribers run, so handlers see the new state.
 */
#include <algorithm>
#include <cmath>

#include "platform/colliders/colliders.h"
#include "platform/entity/entity.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"
#include "ui/button_manager.h"
#include "waves/path_grid.h"
#include "waves/wave_manager.h"

namespace {
constexpr float FRAGMENT_SPACING = 0.4f;
// A route across the largest grid several times over; a longer one is shown only this far.
constexpr std::size_t MAX_FRAGMENTS = 20'000;
constexpr float HIDE_PATH_DELAY = 1.5f;
constexpr float DEGREES_PER_RADIAN = 180.0f / 3.1415927f;
}  // namespace

std::vector<platform::Vec3> WaveManager::SetWayPoint(int roadNumber) const {
    std::vector<platform::Vec3> points;
    // A road number beyond the roads, or a negative one, gives road 0.
    if (roadNumber < 0 || roadNumber >= static_cast<int>(roads.size())) roadNumber = 0;
    if (roads.empty()) return points;
    const platform::Entity* road = roads[static_cast<std::size_t>(roadNumber)].Get();
    // A road whose entity is gone gives an empty list; only a number out of range falls back to
    // road 0.
    if (road == nullptr) return points;
    points.reserve(road->ChildCount());
    for (std::size_t i = 0; i < road->ChildCount(); ++i)
        points.push_back(road->Child(i)->Position());
    return points;
}

std::shared_ptr<const std::vector<platform::Vec3>> WaveManager::SharedWayPoints(int roadNumber) {
    const bool known = roadNumber >= 0 && roadNumber < static_cast<int>(roads.size());
    // The same fallback as SetWayPoint: with 3 roads, numbers -1 and 5 both use slot 0.
    const std::size_t road = known ? static_cast<std::size_t>(roadNumber) : 0;
    // Resizing may move the slots, so it comes before the reference is taken.
    if (roadRoutes_.size() <= road) roadRoutes_.resize(road + 1);
    auto& route = roadRoutes_[road];
    // A road too short to walk is looked at again next time.
    if (!route || route->size() < 2) {
        // A new list replaces the old one, which stays unchanged for whoever still holds it.
        route = std::make_shared<const std::vector<platform::Vec3>>(SetWayPoint(roadNumber));
    }
    return route;
}

PathGrid* WaveManager::Paths() const {
    return GetEntity().GetComponent<PathGrid>();
}

// True means the building may stand. A missing placeholder or one without a box gives false, just
// as a cut road does.
bool WaveManager::CheckBlockPath(platform::Entity* placeHolder) {
    if (placeHolder == nullptr) return false;
    const auto* box = placeHolder->GetComponent<platform::BoxCollider2D>();
    if (box == nullptr) return false;
    PathGrid* grid = Paths();
    // A level without a grid has nothing a building could cut.
    if (grid == nullptr) return true;
    std::vector<platform::RoadEnds> ends;
    for (const auto& ref : roads) {
        const platform::Entity* road = ref.Get();
        if (road == nullptr || road->ChildCount() < 2) continue;
        // The first two children serve as start and goal here; further children play no part in
        // the test.
        ends.push_back({road->Child(0)->Position().Xy(), road->Child(1)->Position().Xy()});
    }
    return grid->KeepsRoadsOpen(BoxOf(*box), ends);
}

void WaveManager::DrawPath(const std::vector<platform::Vec3>& path) {
    // Dropping the earlier timer gives the new route its full delay; fragments already on show
    // stay until then too.
    CancelInvoke("DisableAllPath");
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
    ObjectPooler* pool = pools != nullptr ? pools->pathFragmentPooler.Get() : nullptr;
    for (std::size_t j = 0; pool != nullptr && j + 1 < path.size(); ++j) {
        const platform::Vec3 a = path[j];
        const platform::Vec3 b = path[j + 1];
        // A segment 1.0 long gives 2.5, cut to 2 fragments placed 0.5 apart at 0 and 0.5; its end
        // is left to the next segment. One shorter than 0.4 gets none. The inner min keeps the
        // unsigned subtraction from wrapping, and the outer one bounds the value before the cast
        // to int.
        const int m = static_cast<int>(std::min(
            platform::Distance(a.Xy(), b.Xy()) / FRAGMENT_SPACING,
            static_cast<float>(MAX_FRAGMENTS - std::min(pathFragments.size(), MAX_FRAGMENTS))));
        if (m <= 0) continue;
        const platform::Vec3 step = (b - a) * (1.0f / static_cast<float>(m));
        const float angle = std::atan2(b.y - a.y, b.x - a.x) * DEGREES_PER_RADIAN;
        for (int i = 0; i < m; ++i) {
            platform::Entity* fragment = pool->GetPooledObject();
            fragment->SetPosition(a + step * static_cast<float>(i));
            fragment->Local().rotation = angle;
            fragment->SetActive(true);
            pathFragments.push_back(fragment->Ref());
        }
    }
    Invoke("DisableAllPath", HIDE_PATH_DELAY);
}

void WaveManager::DisableAllPath() {
    for (const auto& ref : pathFragments) {
        if (platform::Entity* fragment = ref.Get()) fragment->SetActive(false);
    }
    pathFragments.clear();
}

void WaveManager::OnContructTower() {
    towerBuildedCount += 1;
    if (ButtonManager* hud = LevelHud()) hud->DisplayTowerRemain(maxTower - towerBuildedCount);
    DisableAllPath();
    subscribers.Run();
}

void WaveManager::OnContructBlock() {
    Block -= 1;
    DisableAllPath();
    subscribers.Run();
}

void WaveManager::OnSellTower() {
    // Lowers the count by 2 so that the construction step's +1 leaves it one lower.
    towerBuildedCount -= 2;
    // With 5 towers the count goes to 3 and then 4, and the HUD and the subscribers are told only
    // once it is 4.
    OnContructTower();
}

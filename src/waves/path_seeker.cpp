/*
 * Passes a route request to the running level's path grid and turns the 2D points of the answer
 * into a path at the start's depth. A request sets pending_, and the answer or a cancel clears it.
 * Disabling and destroying both cancel, because the callback holds a bare `this`.
 */
#include "waves/path_seeker.h"

#include <cstdint>

#include "core/game_controller.h"
#include "platform/entity/entity.h"
#include "waves/path_grid.h"
#include "waves/wave_manager.h"

std::uint64_t PathSeeker::RequesterId() const {
    // No two live seekers share an address, so one seeker's request cannot replace another's.
    return reinterpret_cast<std::uintptr_t>(this);
}

bool PathSeeker::StartPath(platform::Vec3 start, platform::Vec3 end, OnPathDelegate onComplete) {
    CancelCurrentPathRequest();
    const WaveManager* level = CurrentWaveManager();
    PathGrid* grid = level != nullptr ? level->Paths() : nullptr;
    if (grid == nullptr) return false;
    // A later cancel must reach the grid that was asked, which need not be the current level's by
    // then.
    grid_ = grid->GetEntity().GetRef<PathGrid>();
    pending_ = true;
    const float depth = start.z;
    grid->RequestPath(RequesterId(), start.Xy(), end.Xy(),
                      [this, depth, done = std::move(onComplete)](
                          bool error, const std::vector<platform::Vec2>& points) {
                          // Cleared before done runs: a StartPath made inside it would otherwise
                          // lose its own pending mark.
                          pending_ = false;
                          Path path;
                          path.error = error;
                          path.vectorPath.reserve(points.size());
                          for (platform::Vec2 p : points)
                              path.vectorPath.push_back({p.x, p.y, depth});
                          done(path);
                      });
    return true;
}

void PathSeeker::CancelCurrentPathRequest() {
    if (pending_) {
        if (PathGrid* grid = grid_.Get()) grid->Cancel(RequesterId());
    }
    pending_ = false;
}

void PathSeeker::OnDisable() {
    CancelCurrentPathRequest();
}
void PathSeeker::OnDestroy() {
    CancelCurrentPathRequest();
}

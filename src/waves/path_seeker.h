#pragma once

#include <functional>
#include <vector>

#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/math/vec.h"

class PathGrid;

// A finished route: an error when no route joins the ends, otherwise its points from start to end.
struct Path {
    bool error = false;
    std::vector<platform::Vec3> vectorPath;
};

// The path-request component of an enemy that finds its own route. It asks the running level's
// path grid; the answer comes in a later frame. A new request drops the pending one, and so does
// disabling the seeker, so an answer never reaches an enemy that has left the field.
class PathSeeker : public platform::Component {
public:
    using OnPathDelegate = std::function<void(const Path&)>;

    // Returns false (and nothing will come) when the level has no path grid.
    bool StartPath(platform::Vec3 start, platform::Vec3 end, OnPathDelegate onComplete);
    void CancelCurrentPathRequest();
    bool IsDone() const { return !pending_; }

    void OnDisable() override;
    void OnDestroy() override;

private:
    std::uint64_t RequesterId() const;

    platform::ComponentRef<PathGrid> grid_;
    bool pending_ = false;
};

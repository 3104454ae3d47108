#pragma once

#include <vector>

#include "platform/render/draw_list.h"

namespace platform {

// A component that puts items into the frame's draw list while it is enabled. Draw only
// describes the picture: most frames are never drawn (headless play), so what the rest of the
// game relies on each frame (the pointer's view of the controls) is kept up in Arrange.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void Arrange() {}
    virtual void Draw(DrawList& list) = 0;
};

// The enabled drawables, in the order they were enabled; the back end sorts what they submit.
class DrawSystem {
public:
    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);
    void Arrange();
    void Collect(DrawList& list);
    std::size_t Count() const { return drawables_.size(); }

private:
    std::vector<Drawable*> drawables_;
};

}  // namespace platform

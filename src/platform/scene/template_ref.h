#pragma once

#include <string>

namespace platform {

// An entity template named in data ("eRunnerTemplate": "enemies/runner"); the name is checked
// against the template library when the scene loads.
struct TemplateRef {
    std::string name;
    bool Empty() const { return name.empty(); }
};

}  // namespace platform

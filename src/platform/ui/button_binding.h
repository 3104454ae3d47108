#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Button;
class LoadContext;

// Reads a button's onClick list: [{"target": path, "component": type, "op": name, "arg": 3}].
// The component type and its operation (taking the argument's kind: none, an int or a string)
// are checked at once; the target entity (the button's own when left out) is found and checked
// to carry that component once the whole file is built.
bool ReadButtonBindings(const nlohmann::json& j, Button& button, LoadContext& ctx,
                        std::string& error);

}  // namespace platform

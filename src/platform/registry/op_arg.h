#pragma once

#include <string>
#include <variant>

namespace platform {

// The argument of an operation called by name: none, one integer, or one string.
using OpArg = std::variant<std::monostate, int, std::string>;

enum class ArgKind { None, Int, String };

}  // namespace platform

#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The render tests' own data folder beside this file (it acts as an assets folder: sprites/).
inline std::string RenderTestData(const std::string& sub = "") {
    return (std::filesystem::path(__FILE__).parent_path() / "data").string() + sub;
}

}  // namespace platform

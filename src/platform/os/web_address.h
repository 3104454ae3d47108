#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// RFC 3986 percent-encoding: letters, digits and "-._~" stay, every other byte (UTF-8 included)
// becomes %XX with upper-case hex.
std::string PercentEncode(std::string_view text);

// "mailto:?subject=...&body=..." with no recipient, so the player picks one. Line breaks in the
// body are sent as CR LF, as mail addresses require.
std::string BuildMailtoAddress(std::string_view subject, std::string_view body);

// Only http:, https: and mailto: addresses of printable ASCII are opened; anything else could
// make the opener run a local file or a script. On refusal, `reason` says why.
bool IsOpenableAddress(std::string_view address, std::string& reason);

// The argument vector that opens an address: the opener program and the address, nothing else.
std::vector<std::string> BuildOpenerArgv(const std::string& openerProgram,
                                         const std::string& address);

// The desktop's program for opening addresses ("xdg-open" on Linux, "open" on macOS).
std::string DefaultOpenerProgram();

}  // namespace platform

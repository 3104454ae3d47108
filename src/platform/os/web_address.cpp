/*
 * Builds and checks the addresses handed to the desktop's opener program. Subject and body are
 * percent-encoded into a mailto: address, and an address passes the check by its characters first,
 * then its scheme, then its host.
 */
#include "platform/os/web_address.h"

#include <cctype>

namespace platform {

namespace {

bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Turns lone LF into CR LF and keeps CR LF pairs as they are.
std::string WithCrLfLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "a\nb" becomes "a\r\nb", while an existing "\r\n" gains nothing. A lone CR is left as it
        // is.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // Room for the worst case, where each byte becomes three characters.
    out.reserve(text.size() * 3);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            // The high four bits come first: a space, 0x20, gives %20, and the UTF-8 bytes C3 A9
            // give %C3%A9.
            out += HEX[c >> 4U];
            out += HEX[c & 0x0FU];
        }
    }
    return out;
}

std::string BuildMailtoAddress(std::string_view subject, std::string_view body) {
    // Line breaks are widened before encoding, so each arrives as %0D%0A.
    return "mailto:?subject=" + PercentEncode(subject) +
           "&body=" + PercentEncode(WithCrLfLineBreaks(body));
}

bool IsOpenableAddress(std::string_view address, std::string& reason) {
    if (address.empty()) {
        reason = "the address is empty";
        return false;
    }
    for (std::size_t i = 0; i < address.size(); ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        if (c <= 0x20 || c >= 0x7F) {
            reason =
                "the address has a space, a control character or a non-ASCII byte at position " +
                std::to_string(i);
            return false;
        }
    }
    const std::size_t colon = address.find(':');
    // Without a colon this is the whole text; the npos test below then refuses even a bare "http".
    const std::string scheme = LowerCase(address.substr(0, colon));
    if (colon == std::string_view::npos ||
        (scheme != "http" && scheme != "https" && scheme != "mailto")) {
        reason = "only http:, https: and mailto: addresses are opened";
        return false;
    }
    if (scheme != "mailto") {
        const std::string_view rest = address.substr(colon + 1);
        if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/') {
            reason = "a web address needs a host after " + scheme + "://";
            return false;
        }
    }
    return true;
}

std::vector<std::string> BuildOpenerArgv(const std::string& openerProgram,
                                         const std::string& address) {
    // The address is one argument of its own, so it needs no shell quoting.
    return {openerProgram, address};
}

std::string DefaultOpenerProgram() {
#if defined(__APPLE__)
    return "open";
#else
    return "xdg-open";
#endif
}

}  // namespace platform

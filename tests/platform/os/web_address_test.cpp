/*
 * Checks the path of a link from text to opener: percent-encoding, building a mailto address from
 * it, deciding whether an address may be opened, and forming the argument list for the opener
 * program. The cases concentrate on characters that could change the meaning of an address or
 * split it.
 */
#include "platform/os/web_address.h"

#include <gtest/gtest.h>

namespace {

using platform::BuildMailtoAddress;
using platform::IsOpenableAddress;
using platform::PercentEncode;

TEST(WebAddress, PercentEncodingKeepsOnlyUnreservedCharacters) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    // Encoding works on bytes, so a two-byte UTF-8 letter gives two escapes. The last case passes
    // its length of 5 explicitly, because construction from a plain literal would stop at the
    // embedded null.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"two words", "two%20words"},
        {"gold & gems", "gold%20%26%20gems"},
        {"line\nbreak\r", "line%0Abreak%0D"},
        {"it\xE2\x80\x99s", "it%E2%80%99s"},  // the typographic apostrophe, byte by byte
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"a+b=c?d/e#f%g:h@i", "a%2Bb%3Dc%3Fd%2Fe%23f%25g%3Ah%40i"},
        {"'quoted' \"too\"", "%27quoted%27%20%22too%22"},
        {std::string("nul\0x", 5), "nul%00x"},
    };
    for (const Case& c : cases) EXPECT_EQ(PercentEncode(c.text), c.encoded) << c.text;
}

TEST(WebAddress, MailtoCarriesSubjectAndBodyWithCrLfLineBreaks) {
    EXPECT_EQ(BuildMailtoAddress("Soulspire", "It\xE2\x80\x99s fun & free\nPlay now"),
              "mailto:?subject=Soulspire&body=It%E2%80%99s%20fun%20%26%20free%0D%0APlay%20now");
    // The & and = inside the subject are escaped, so they cannot start a second body field. A line
    // break that is already CR LF stays a single one instead of gaining another CR.
    EXPECT_EQ(BuildMailtoAddress("a&body=b", "x\r\ny"),
              "mailto:?subject=a%26body%3Db&body=x%0D%0Ay");
    EXPECT_EQ(BuildMailtoAddress("", ""), "mailto:?subject=&body=");

    // An encoded message must also pass the opening check: its spaces, line break and tab are
    // escapes by then, so the address is printable ASCII.
    std::string reason;
    EXPECT_TRUE(IsOpenableAddress(BuildMailtoAddress("Hi there", "Line one\nLine two\t!"), reason))
        << reason;
}

TEST(WebAddress, OnlyWebAndMailAddressesOfPrintableAsciiAreOpened) {
    for (const char* address :
         {"https://example.com/game?id=1&x=%20", "http://a", "HTTPS://Example.COM",
          "mailto:?subject=x", "mailto:player@example.com"}) {
        std::string reason;
        EXPECT_TRUE(IsOpenableAddress(address, reason)) << address << ": " << reason;
    }
    // Besides other schemes, this covers web addresses without both slashes or without a host, and
    // spaces, control characters, DEL and non-ASCII bytes in any position.
    for (const char* address : {"",
                                "file:///etc/passwd",
                                "javascript:alert(1)",
                                "JavaScript:alert(1)",
                                "data:text/html,hi",
                                "ftp://example.com",
                                "example.com",
                                "://example.com",
                                "https:example.com",
                                "https:/example.com",
                                "https:///etc/passwd",
                                "https://",
                                "https://exa mple.com",
                                " https://example.com",
                                "https://example.com/\n",
                                "https://example.com/\tx",
                                "https://example.com/\x7f",
                                "mailto:a@b\r\nBcc:c@d",
                                "https://caf\xC3\xA9.com",
                                "--help"}) {
        // A fresh string for each address, so a non-empty reason must come from this very call.
        std::string reason;
        EXPECT_FALSE(IsOpenableAddress(address, reason)) << address;
        EXPECT_FALSE(reason.empty()) << address;
    }
}

TEST(WebAddress, OpenerGetsTheAddressAsOneArgument) {
    const std::string address = "https://example.com/?q=$(reboot);'x'";
    // The quotes, semicolon and $( ) stay as they are inside one element, with no quoting added.
    EXPECT_EQ(platform::BuildOpenerArgv("xdg-open", address),
              (std::vector<std::string>{"xdg-open", address}));
}

}  // namespace

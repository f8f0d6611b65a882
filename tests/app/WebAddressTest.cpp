// Only web addresses may reach the desktop's opener.

#include "WebAddress.h"

#include <gtest/gtest.h>

// Neighbouring rows mark where the rule turns. A percent sign needs two hex digits, in either
// case: %2F and %7e pass, while %2, %zz and a bare % fail. A port needs digits after its colon, as
// :8080 has, and a host before it. The scheme must be lower case, and user@ before the host is
// refused.
TEST(WebAddress, AcceptsHttpAndHttpsAddressesOnly) {
  const struct {
    const char* text;
    bool accepted;
  } cases[] = {
      {"https://example.com/", true},
      {"http://example.com", true},
      {"https://example.com:8080/rods/index.html?view=3#top", true},
      {"https://sub.example-site.org/a%20b/~c", true},
      {"", false},
      {"example.com", false},
      {"https://", false},
      {"https://:80/", false},
      {"https://example.com:/", false},
      {"HTTP://example.com/", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com/", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://example.com/a b", false},
      {"https://example.com/\"quoted\"", false},
      {"https://example.com/back\\slash", false},
      {"https://example.com/\nsecond-line", false},
      {"https://exa mple.com/", false},
      {"https://user@example.com/", false},
      {"https://example.com/a;b", false},
      {"https://example.com/;touch x", false},
      {"https://example.com/it's", false},
      {"https://example.com/a%2", false},
      {"https://example.com/a%zz", false},
      {"https://example.com/a%", false},
      {"https://example.com/a%2Fb?q=%7e", true},
      {"https://example.com/$(x)&y=*+,!", true},
      {"https://example.com/a\tb", false},
      {"https://example.com/a\x7f", false},
      {"https://example.com/[x]", false},
      {"https://example.com/a`b`", false},
  };
  // EXPECT lets the remaining rows run after a mismatch, and the quotes around the text make the
  // empty string visible in the output.
  for (const auto& c : cases)
    EXPECT_EQ(IsWebAddress(c.text), c.accepted) << '"' << c.text << '"';
}

/*
 * Checks that ParseUrl splits out user, password, bracketed IPv6 host, port and path, and fills in
 * defaults: 443 for https, 80 with no scheme, and a / before a bare query.
 */
#include "net/Url.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(UrlSplitter, SplitsTheParts) {
  TUrlParts p = ParseUrl("https://me:secret@[::1]:8443/a/b?c=d");
  EXPECT_EQ(p.Protocol, "https");
  EXPECT_EQ(p.User, "me");
  EXPECT_EQ(p.Password, "secret");
  EXPECT_EQ(p.Host, "::1");
  EXPECT_EQ(p.Port, "8443");
  EXPECT_EQ(p.Path, "/a/b?c=d");
  EXPECT_EQ(ParseUrl("https://host").Port, "443");
  EXPECT_EQ(ParseUrl("http://host?q").Path, "/?q");
  EXPECT_EQ(ParseUrl("host.example/x").Port, "80");
}

}  // namespace
}  // namespace qm

// The URL splitter the HTTP client uses.
#pragma once

#include <string>

namespace qm {

struct TUrlParts {
  std::string Protocol;  // as written, e.g. "http"
  std::string User;
  std::string Password;
  std::string Host;  // without brackets for an IPv6 address
  std::string Port;  // "80" for http, "443" for https when not given
  std::string Path;  // path with query, "/" when empty
};

// Splits "scheme://user:pass@host:port/path?query"; a URL without a scheme
// is taken as http.
TUrlParts ParseUrl(const std::string& url);

}  // namespace qm

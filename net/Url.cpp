#include "net/Url.h"

#include "platform/CaseMap.h"

namespace qm {

namespace {

// Splits "host:port" or "[v6]:port"; port stays empty when not given.
void SplitHostPort(const std::string& authority, std::string& host, std::string& port) {
  if (!authority.empty() && authority[0] == '[') {
    size_t close = authority.find(']');
    host = authority.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (close != std::string::npos && close + 1 < authority.size() && authority[close + 1] == ':')
      port = authority.substr(close + 2);
    return;
  }
  size_t colon = authority.rfind(':');
  host = authority.substr(0, colon);
  if (colon != std::string::npos) port = authority.substr(colon + 1);
}

}  // namespace

TUrlParts ParseUrl(const std::string& url) {
  TUrlParts parts;
  std::string rest = url;
  size_t scheme = rest.find("://");
  if (scheme != std::string::npos) {
    parts.Protocol = rest.substr(0, scheme);
    rest.erase(0, scheme + 3);
  } else {
    parts.Protocol = "http";
  }
  size_t slash = rest.find_first_of("/?");
  std::string authority = rest.substr(0, slash);
  parts.Path = slash == std::string::npos ? "/" : rest.substr(slash);
  if (parts.Path[0] == '?') parts.Path.insert(0, "/");
  size_t at = authority.rfind('@');
  if (at != std::string::npos) {
    std::string credentials = authority.substr(0, at);
    authority.erase(0, at + 1);
    size_t colon = credentials.find(':');
    parts.User = credentials.substr(0, colon);
    if (colon != std::string::npos) parts.Password = credentials.substr(colon + 1);
  }
  SplitHostPort(authority, parts.Host, parts.Port);
  if (parts.Port.empty()) parts.Port = AsciiLowerCase(parts.Protocol) == "https" ? "443" : "80";
  return parts;
}

}  // namespace qm

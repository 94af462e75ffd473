#include "net/HttpClient.h"

#include "diagnostics/StringHelpers.h"
#include "streams/GZipStream.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace qm {

namespace {

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trim(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool IsStatusLine(const std::string& line) { return StartsWith(Upper(line), "HTTP/"); }

// A header's value: the text after the colon, trimmed.
std::string HeaderValue(const std::string& line) {
  size_t colon = line.find(':');
  return colon == std::string::npos ? std::string() : Trim(line.substr(colon + 1));
}

// A whole-string number of digits in the given base, no sign; -1 when it is
// not one or does not fit.
int64_t ParseNumber(const std::string& text, int base) {
  int64_t value = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return -1;
  return value;
}

// The size on a chunk-size line: hexadecimal digits, then optionally blanks
// and ";" extensions, which are ignored; -1 for anything else.
int64_t ChunkSize(const std::string& line) {
  std::string size = line.substr(0, line.find(';'));
  size.erase(size.find_last_not_of(" \t") + 1);
  return ParseNumber(size, 16);
}

constexpr const char* kBodyTooLong = "Response body above the size limit";

bool IsHttps(const TUrlParts& url) { return Upper(url.Protocol) == "HTTPS"; }

std::string DefaultPort(const TUrlParts& url) { return IsHttps(url) ? "443" : "80"; }

std::string HostPort(const std::string& host, const std::string& port) {
  return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + port;
}

// host[:port] with the scheme's default port left out.
std::string AuthorityText(const TUrlParts& url) {
  std::string host = url.Host.find(':') != std::string::npos ? "[" + url.Host + "]" : url.Host;
  return url.Port == DefaultPort(url) ? host : host + ":" + url.Port;
}

}  // namespace

THTTPClient::THTTPClient(int32_t initialCapacity, int32_t growthStep, int32_t sizeLimit)
    : Document(initialCapacity, growthStep, sizeLimit) {}

void THTTPClient::Reset() {
  Document.Clear();
  Headers.Clear();
  MimeType = "text/html";
}

std::string THTTPClient::ResultString() const {
  std::lock_guard<std::mutex> guard(resultLock_);
  return resultString_;
}

void THTTPClient::SetResult(int32_t code, const std::string& text) {
  std::lock_guard<std::mutex> guard(resultLock_);
  resultCode_ = code;
  resultString_ = text;
}

void THTTPClient::Abort() {
  aborted_ = true;
  sock_.Interrupt();
  SetResult(-3, "Cancelled");
}

void THTTPClient::CloseSocket() {
  sock_.Close();
  lastRoute_ = TRoute();
}

// A reply the client will not take: it fails as on a network error, and
// the result names the fault.
bool THTTPClient::Reject(int error, const std::string& why) {
  sock_.SetLastError(error);
  SetResult(-1, why);
  return false;
}

// A failure once the reply's status line was read: the status it gave is no
// result of the request, which did not complete.
bool THTTPClient::FailAfterHead() {
  if (!aborted_ && ResultCode() != -1) {
    const int error = sock_.LastError();
    std::string why = sock_.DeadlinePassed()             ? "The request took longer than its deadline"
                      : error == TTcpClient::kErrTimeout ? "The server stopped sending"
                      : error == TTcpClient::kErrClosed  ? "The server closed the connection before the reply ended"
                      : error != 0                       ? std::string(std::strerror(error))
                                                         : "The reply could not be read";
    SetResult(-1, why);
  }
  return Fail();
}

bool THTTPClient::Fail() {
  CloseSocket();
  if (aborted_) {
    // A reply parsed while the cancel came must not hide it.
    sock_.SetLastError(0);
    SetResult(-3, "Cancelled");
  }
  return false;
}

// Through a proxy a plain request names the whole URL and carries the
// proxy's credentials; an https request goes through a tunnel, where the
// proxy sees none of it.
void THTTPClient::BuildHeaders(const std::string& method, const TUrlParts& url) {
  bool proxied = !ProxyHost.empty() && !IsHttps(url);
  std::string upper = Upper(method);
  if (upper == "POST") Headers.Insert(0, "Content-Length: " + std::to_string(Document.Size()));
  if (Document.Size() > 0 && !MimeType.empty()) Headers.Insert(0, "Content-Type: " + MimeType);
  if (!UserAgent.empty()) Headers.Insert(0, "User-Agent: " + UserAgent);
  if (!KeepAlive) Headers.Insert(0, "Connection: Close");
  if (proxied && !ProxyUser.empty())
    Headers.Insert(0, "Proxy-Authorization: Basic " + Base64Encode(ProxyUser + ":" + ProxyPass));
  Headers.Insert(0, "Host: " + AuthorityText(url));
  std::string target = url.Path;
  if (proxied) target = url.Protocol + "://" + AuthorityText(url) + url.Path;
  if (target == "/*") target = "*";
  std::string line = upper + " " + target;
  if (Protocol != "0.9") line += " HTTP/" + Protocol;
  Headers.Insert(0, line);
  if (Headers[Headers.Count() - 1] != "") Headers.Add("");
}

THTTPClient::TRoute THTTPClient::RouteTo(const TUrlParts& url) const {
  TRoute route;
  route.Host = ProxyHost.empty() ? url.Host : ProxyHost;
  route.Port = ProxyHost.empty() ? url.Port : (ProxyPort.empty() ? "80" : ProxyPort);
  if (IsHttps(url)) {
    route.TlsHost = url.Host;
    route.TlsPort = url.Port;
    route.Tunnel = !ProxyHost.empty();
  }
  return route;
}

bool THTTPClient::OpenConnection(const TRoute& route) {
  if (sock_.Connected() && route == lastRoute_) {
    if (!sock_.DataWaiting()) return true;
    // Stray bytes on an idle connection: drop them, or reconnect when the
    // peer has closed it.
    std::string stray;
    if (sock_.ReceivePacket(stray, 65536)) return true;
  }
  CloseSocket();
  if (aborted_) return false;
  if (!sock_.Connect(route.Host, route.Port)) {
    if (sock_.LastError() == TTcpClient::kErrHostNotFound)
      SetResult(-1, "The host \"" + route.Host + "\" could not be found");
    return false;
  }
  if (route.Tunnel && !OpenTunnel(route)) return false;
  if (!route.TlsHost.empty() && !sock_.StartTls(route.TlsHost)) return false;
  if (aborted_) return false;
  lastRoute_ = route;
  return true;
}

// Asks the proxy for a tunnel to the TLS origin. A reply other than 2xx
// ends the request with the proxy's code and text as the result.
bool THTTPClient::OpenTunnel(const TRoute& route) {
  std::string origin = HostPort(route.TlsHost, route.TlsPort);
  std::string request = "CONNECT " + origin + " HTTP/1.1\r\nHost: " + origin + "\r\n";
  if (!ProxyUser.empty()) request += "Proxy-Authorization: Basic " + Base64Encode(ProxyUser + ":" + ProxyPass) + "\r\n";
  if (!sock_.SendString(request + "\r\n")) return false;
  std::vector<std::string> head;
  if (!ReadHead(head)) return false;
  if (!IsStatusLine(head[0])) return Reject(TTcpClient::kErrProtocol, "The proxy sent no status line");
  if (ResultCode() < 200 || ResultCode() > 299) return false;
  // The proxy's yes is no result of the request itself.
  SetResult(-1, "");
  return true;
}

bool THTTPClient::SendHeaderBlock(const TRoute& route) {
  std::string block;
  for (const std::string& line : Headers.Lines()) block += line + "\r\n";
  bool reused = sock_.Connected() && route == lastRoute_;
  if (!OpenConnection(route)) return false;
  if (sock_.SendString(block)) return true;
  if (!reused || aborted_) return false;
  CloseSocket();
  return OpenConnection(route) && sock_.SendString(block);
}

void THTTPClient::TakeStatusLine(const std::string& line) {
  size_t first = line.find(' ');
  size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
  std::string code = first == std::string::npos
                         ? ""
                         : line.substr(first + 1, second == std::string::npos ? second : second - first - 1);
  int64_t number = ParseNumber(code, 10);
  SetResult(number < 0 || number > INT32_MAX ? 0 : static_cast<int32_t>(number),
            second == std::string::npos ? "" : Trim(line.substr(second + 1)));
}

// One line of a reply's head, counted against the head's limits.
bool THTTPClient::ReceiveHeadLine(std::string& line) {
  if (!sock_.ReceiveLine(line, kMaxLine)) {
    if (sock_.LastError() == TTcpClient::kErrTooLong)
      return Reject(TTcpClient::kErrTooLong, "Response header line above the size limit");
    return false;
  }
  headBytes_ += line.size() + 2;
  if (++headLines_ > kMaxHeaderLines || headBytes_ > kMaxHeaderBytes)
    return Reject(TTcpClient::kErrTooLong, "Response header block above the size limit");
  return true;
}

// The head of the final reply: its status line first, the empty line that
// ends it last; blank lines before it and interim 1xx replies are skipped.
// A reply that does not start with a status line gives its first line
// alone.
bool THTTPClient::ReadHead(std::vector<std::string>& head) {
  headLines_ = 0;
  headBytes_ = 0;
  std::string line;
  do {
    if (!ReceiveHeadLine(line)) return false;
  } while (line.empty());
  for (;;) {
    head.assign(1, line);
    if (!IsStatusLine(line)) return true;
    do {
      if (!ReceiveHeadLine(line)) return false;
      head.push_back(line);
    } while (!line.empty());
    TakeStatusLine(head[0]);
    int32_t code = ResultCode();
    if (code == 101) return Reject(TTcpClient::kErrProtocol, "Switch of protocol that was not asked for");
    if (code < 100 || code > 199) return true;
    if (!ReceiveHeadLine(line)) return false;
    if (!IsStatusLine(line)) return Reject(TTcpClient::kErrProtocol, "No status line after an interim reply");
  }
}

// Notes what a header line says about the body.
bool THTTPClient::TakeHeader(const std::string& line) {
  std::string upper = Upper(line);
  if (StartsWith(upper, "CONTENT-LENGTH:")) {
    int64_t length = ParseNumber(HeaderValue(line), 10);
    if (length < 0) return Reject(TTcpClient::kErrProtocol, "Invalid Content-Length: " + HeaderValue(line));
    if (announcedLength_ >= 0 && length != announcedLength_)
      return Reject(TTcpClient::kErrProtocol, "Conflicting Content-Length headers");
    announcedLength_ = contentLength_ = length;
    chunked_ = false;
  } else if (StartsWith(upper, "TRANSFER-ENCODING:") && HeaderValue(upper).find("CHUNKED") != std::string::npos) {
    chunked_ = true;
    contentLength_ = -1;
  } else if (StartsWith(upper, "CONTENT-ENCODING:")) {
    contentEncoding_ = Lower(HeaderValue(line));
  } else if (StartsWith(upper, "CONNECTION: CLOSE")) {
    closeAfter_ = true;
  }
  return true;
}

bool THTTPClient::ReadStatusAndHeaders(std::string& body) {
  std::vector<std::string> head;
  if (!ReadHead(head)) return false;
  if (!IsStatusLine(head[0])) {
    body = head[0] + "\r\n";
    SetResult(0, "");
    return true;
  }
  for (const std::string& line : head) Headers.Add(line);
  for (size_t i = 1; i < head.size(); ++i)
    if (!TakeHeader(head[i])) return false;
  return true;
}

// Size lines and data up to a chunk of size 0; the trailer after it is not
// read.
bool THTTPClient::ReadChunked(std::string& body) {
  std::string line;
  for (;;) {
    if (!sock_.ReceiveLine(line, kMaxLine)) return false;
    int64_t count = ChunkSize(line);
    if (count < 0) return Reject(TTcpClient::kErrProtocol, "Invalid chunk size line");
    if (count == 0) return true;
    if (count > kMaxBody - static_cast<int64_t>(body.size())) return Reject(TTcpClient::kErrTooLong, kBodyTooLong);
    if (!sock_.ReceiveExact(body, static_cast<size_t>(count))) return false;
    if (!sock_.ReceiveLine(line, kMaxLine)) return false;
    if (!line.empty()) return Reject(TTcpClient::kErrProtocol, "Chunk longer than its size");
  }
}

bool THTTPClient::ReadUntilClose(std::string& body) {
  while (sock_.ReceivePacket(body, 65536)) {
    if (static_cast<int64_t>(body.size()) > kMaxBody) return Reject(TTcpClient::kErrTooLong, kBodyTooLong);
  }
  // The peer's close or a failed receive ends the body; a cancel or the
  // deadline does not.
  if (aborted_ || sock_.DeadlinePassed()) return false;
  sock_.SetLastError(0);
  closeAfter_ = true;
  return true;
}

bool THTTPClient::ReadBody(std::string& body) {
  if (contentLength_ >= 0) {
    if (contentLength_ > kMaxBody) return Reject(TTcpClient::kErrTooLong, kBodyTooLong);
    return sock_.ReceiveExact(body, static_cast<size_t>(contentLength_));
  }
  if (chunked_) return ReadChunked(body);
  return ReadUntilClose(body);
}

bool THTTPClient::Decompress() {
  Document.SetPos(0);
  if (contentEncoding_ != "gzip") return true;
  try {
    int64_t size = Document.Size();
    TMemoryStream plain(static_cast<int32_t>(std::min<int64_t>(size * 2, kMaxBody)), 0, 0);
    TGUnzipStream unzip(Document);
    char piece[1024];
    for (int64_t got; (got = unzip.Read(piece, sizeof piece)) > 0;) {
      if (plain.Size() + got > kMaxBody) throw EStreamError("Decompressed response above the size limit");
      plain.WriteBuffer(piece, got);
    }
    unzip.Close();
    Document.Clear();
    Document.WriteBuffer(plain.Memory(), plain.Size());
    Document.SetPos(0);
    return true;
  } catch (const std::exception& error) {
    SetResult(100, error.what());
    return false;
  }
}

bool THTTPClient::SendRequest(const std::string& method, const std::string& url) {
  sock_.SetDeadline(RequestDeadline);
  bool done = Exchange(method, url);
  sock_.ClearDeadline();
  return done;
}

bool THTTPClient::Exchange(const std::string& method, const std::string& url) {
  aborted_ = false;
  sock_.ClearInterrupt();
  SetResult(-1, "");
  sock_.SetLastError(0);
  announcedLength_ = -1;
  contentLength_ = -1;
  chunked_ = false;
  closeAfter_ = false;
  contentEncoding_.clear();
  TUrlParts parts = ParseUrl(url);
  if (parts.Port.empty()) parts.Port = DefaultPort(parts);
  BuildHeaders(method, parts);
  if (!SendHeaderBlock(RouteTo(parts))) return Fail();
  if (Document.Size() > 0 && !sock_.SendAll(Document.Memory(), static_cast<size_t>(Document.Size()))) return Fail();
  Document.Clear();
  Headers.Clear();
  std::string body;
  if (!ReadStatusAndHeaders(body)) return Fail();
  std::string upper = Upper(method);
  int32_t code = ResultCode();
  bool hasBody = upper != "HEAD" && code != 204 && code != 304;
  if (hasBody && !ReadBody(body)) return FailAfterHead();
  if (aborted_) return Fail();
  if (Protocol != "1.1" || closeAfter_) CloseSocket();
  // A document with a size limit of its own may refuse the body.
  if (Document.Write(body.data(), static_cast<int64_t>(body.size())) != static_cast<int64_t>(body.size())) {
    Reject(TTcpClient::kErrTooLong, "Response body above the document's size limit");
    return Fail();
  }
  return Decompress();
}

}  // namespace qm

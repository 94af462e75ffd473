// One HTTP request at a time over a blocking TCP connection (TLS for https,
// also through a proxy's CONNECT tunnel): status, header lines and body of
// the response; another thread may cancel a request.
//
// A server decides neither how long a request takes nor how much it makes
// the client hold. Each wait ends after the time-out, and the whole request
// (connect, TLS, tunnel, sending, the reply) by RequestDeadline. The head
// of a reply (status line and header lines, counting interim replies and
// blank lines before a status line) may have at most kMaxHeaderLines lines
// of kMaxLine bytes, kMaxHeaderBytes in all; the body, also once unpacked,
// at most kMaxBody bytes. A reply that breaks the framing is refused, not
// guessed at: a chunk-size line that is not a hexadecimal size (optionally
// followed by ";" extensions), chunk data longer than its size, a
// Content-Length that is not a plain decimal number or disagrees with an
// earlier one, a 101 switch of protocol that was never asked for. Interim
// 1xx replies are skipped. Lines may end in CR LF, LF or a lone CR.
#pragma once

#include "net/TcpClient.h"
#include "net/Url.h"
#include "platform/StringList.h"
#include "streams/MemoryStream.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace qm {

class THTTPClient {
public:
  // Bounds on what a server may make the client hold in memory.
  static constexpr int64_t kMaxBody = 16 * 1024 * 1024;
  static constexpr size_t kMaxLine = 8192;
  static constexpr int kMaxHeaderLines = 100;
  static constexpr size_t kMaxHeaderBytes = 64 * 1024;  // line ends counted as two bytes

  THTTPClient(int32_t initialCapacity = 65536, int32_t growthStep = 16384, int32_t sizeLimit = -1);

  // Clears the document and the header list; MimeType becomes "text/html".
  void Reset();
  // Sends the request with Document as body; reads the response into Headers
  // and Document. False on a socket error, time-out or the deadline passing
  // (LastError kErrTimeout), cancel, a failed TLS handshake or certificate
  // check, a proxy refusing the tunnel (its code and text are the result),
  // a decompression failure, or a response above the limits or breaking the
  // framing (LastError kErrTooLong or kErrProtocol, ResultCode -1 and
  // ResultString naming the fault). A host that cannot be found fails with
  // LastError kErrHostNotFound and a ResultString naming it; a failure after
  // the status line leaves ResultCode -1, never the status the reply began
  // with.
  bool SendRequest(const std::string& method, const std::string& url);
  // From another thread: ends the running request at once.
  void Abort();
  std::string ResponseBody() const { return Document.AsString(); }

  TTcpClient& Sock() { return sock_; }
  int32_t ResultCode() const { return resultCode_; }
  std::string ResultString() const;

  std::string ProxyHost, ProxyPort, ProxyUser, ProxyPass;
  bool KeepAlive = true;
  std::string Protocol = "1.0";
  std::string MimeType = "text/html";
  std::string UserAgent = "Mozilla/4.0 (compatible)";
  // Milliseconds a whole request may take; none when not positive.
  int RequestDeadline = 120000;
  TStringList Headers;
  TMemoryStream Document;

  int Timeout() const { return sock_.Timeout(); }
  void SetTimeout(int milliseconds) { sock_.SetTimeout(milliseconds); }

private:
  // Where a request's connection goes: the TCP peer (origin or proxy) and,
  // for https, the origin the TLS session is made with, through a CONNECT
  // tunnel when the peer is a proxy. A connection is reused only for the
  // same route, so plain and TLS connections never mix.
  struct TRoute {
    std::string Host, Port;
    std::string TlsHost, TlsPort;  // empty for plain http
    bool Tunnel = false;
    bool operator==(const TRoute&) const = default;
  };

  void BuildHeaders(const std::string& method, const TUrlParts& url);
  TRoute RouteTo(const TUrlParts& url) const;
  bool OpenConnection(const TRoute& route);
  bool OpenTunnel(const TRoute& route);
  bool SendHeaderBlock(const TRoute& route);
  bool Exchange(const std::string& method, const std::string& url);
  void TakeStatusLine(const std::string& line);
  bool ReceiveHeadLine(std::string& line);
  bool ReadHead(std::vector<std::string>& head);
  bool TakeHeader(const std::string& line);
  bool ReadStatusAndHeaders(std::string& body);
  bool ReadBody(std::string& body);
  bool ReadChunked(std::string& body);
  bool ReadUntilClose(std::string& body);
  bool Decompress();
  bool Fail();
  bool FailAfterHead();
  bool Reject(int error, const std::string& why);
  void SetResult(int32_t code, const std::string& text);
  void CloseSocket();

  TTcpClient sock_;
  TRoute lastRoute_;               // of the open connection
  mutable std::mutex resultLock_;  // ResultCode/ResultString are written by Abort too
  int32_t resultCode_ = -1;
  std::string resultString_;
  std::atomic<bool> aborted_{false};
  // What the reply's head has used of its limits.
  int headLines_ = 0;
  size_t headBytes_ = 0;
  // The response framing found in the headers.
  int64_t announcedLength_ = -1;  // the first Content-Length, whichever header decides
  int64_t contentLength_ = -1;
  bool chunked_ = false;
  bool closeAfter_ = false;
  std::string contentEncoding_;
};

}  // namespace qm

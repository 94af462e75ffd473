// One HTTP request at a time over a blocking TCP connection (TLS for https,
// also through a proxy's CONNECT tunnel): status, header lines and body of
// the response; another thread may cancel a request.
#pragma once

#include "net/TcpClient.h"
#include "platform/StringList.h"
#include "streams/MemoryStream.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace qm {

class THTTPClient {
public:
  // Bounds on what a server may make the client hold in memory.
  static constexpr int64_t kMaxBody = 16 * 1024 * 1024;
  static constexpr size_t kMaxLine = 8192;

  THTTPClient(int32_t initialCapacity = 65536, int32_t growthStep = 16384, int32_t sizeLimit = -1);

  // Clears the document and the header list; MimeType becomes "text/html".
  void Reset();
  // Sends the request with Document as body; reads the response into Headers
  // and Document. False on a socket error, time-out, cancel, a failed TLS
  // handshake or certificate check, a proxy refusing the tunnel (its code
  // and text are the result), a response above the limits or a
  // decompression failure.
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
    std::string TlsHost, TlsPort;   // empty for plain http
    bool Tunnel = false;
    bool operator==(const TRoute&) const = default;
  };

  void BuildHeaders(const std::string& method, const TUrlParts& url);
  TRoute RouteTo(const TUrlParts& url) const;
  bool OpenConnection(const TRoute& route);
  bool OpenTunnel(const TRoute& route);
  bool SendHeaderBlock(const TRoute& route);
  void TakeStatusLine(const std::string& line);
  bool ReadStatusAndHeaders(std::string& body);
  bool ReadBody(std::string& body);
  bool ReadChunked(std::string& body);
  bool ReadUntilClose(std::string& body);
  bool Decompress();
  bool Fail();
  void SetResult(int32_t code, const std::string& text);
  void CloseSocket();

  TTcpClient sock_;
  TRoute lastRoute_;   // of the open connection
  mutable std::mutex resultLock_;   // ResultCode/ResultString are written by Abort too
  int32_t resultCode_ = -1;
  std::string resultString_;
  std::atomic<bool> aborted_{false};
  // The response framing found in the headers.
  int64_t contentLength_ = -1;
  bool chunked_ = false;
  bool closeAfter_ = false;
  std::string contentEncoding_;
};

} // namespace qm

// A small blocking TCP client on POSIX sockets: connect by name (IPv4 or
// IPv6), optionally TLS on top (OpenSSL), send, receive a line / what is
// there / an exact count, and a close that another thread may call to end a
// blocked operation at once. Every wait (connect, handshake, send, receive)
// ends after the time-out and, when one is set, by the deadline.
#pragma once

#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct ssl_st;
struct ssl_ctx_st;
struct bio_st;

namespace qm {

class TTcpClient {
public:
  // Error numbers beyond errno for the cases the system has none for.
  static constexpr int kErrTimeout = ETIMEDOUT;
  static constexpr int kErrClosed = ECONNRESET;   // the peer ended the connection
  static constexpr int kErrTooLong = EMSGSIZE;    // a line above the limit
  static constexpr int kErrTls = EPROTO;          // TLS handshake, certificate or record failure
  static constexpr int kErrProtocol = EBADMSG;    // a reply that breaks the protocol
  static constexpr int kErrHostNotFound = ENXIO;  // the host name has no address (or none could be looked up)

  TTcpClient() = default;
  ~TTcpClient();
  TTcpClient(const TTcpClient&) = delete;
  TTcpClient& operator=(const TTcpClient&) = delete;

  // Connects to host:port, closing any previous connection first; the
  // connect too is bounded by the time-out and ended by Interrupt.
  bool Connect(const std::string& host, const std::string& port);
  bool Connected() const { return fd_ >= 0; }
  // Runs the TLS handshake on the connection Connect made. The server's
  // certificate must chain to the trust file (without one, to the system's
  // authorities) and be issued for serverName, a host name or an IP
  // address. Afterwards every send and receive is encrypted. Bounded by the
  // time-out and ended by Interrupt; on failure the connection is closed.
  bool StartTls(const std::string& serverName);
  bool Secure() const { return ssl_ != nullptr; }
  // A PEM file of the authorities to trust instead of the system's; empty
  // means the system's.
  void SetTrustFile(const std::string& path) { trustFile_ = path; }
  const std::string& TrustFile() const { return trustFile_; }
  // OpenSSL's reason for the last TLS failure (a rejected certificate names
  // the check that failed); empty when there was none since Connect.
  const std::string& TlsErrorText() const { return tlsErrorText_; }
  bool SendAll(const void* data, size_t count);
  bool SendString(const std::string& bytes) { return SendAll(bytes.data(), bytes.size()); }
  // A line ending in CR LF, LF or a lone CR (the ending is dropped; a CR
  // that ends the bytes received so far also takes an LF that comes next);
  // fails on time-out, on close before the end and on a line above
  // maxLength.
  bool ReceiveLine(std::string& line, size_t maxLength);
  // Whatever arrives within the time-out (at most maxCount); false on
  // time-out, error or when the peer has closed (LastError kErrClosed).
  bool ReceivePacket(std::string& data, size_t maxCount);
  // Exactly count bytes appended to data.
  bool ReceiveExact(std::string& data, size_t count);
  // True when bytes (or a close) are waiting to be read.
  bool DataWaiting();

  // Closes the connection, telling a TLS peer first when that can be done
  // without waiting; only the owning thread may call it.
  void Close();
  // From any thread: shuts the connection down so a blocked call fails now.
  // The descriptor itself is released by the owner's Close.
  // Once interrupted, connecting fails until ClearInterrupt.
  void Interrupt();
  bool Interrupted();
  void ClearInterrupt();

  int LastError() const { return lastError_; }
  void SetLastError(int error) { lastError_ = error; }
  // Milliseconds each wait may take.
  int Timeout() const { return timeoutMs_; }
  void SetTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
  // From now on no wait goes past milliseconds from now (none when not
  // positive): a wait cut short fails with kErrTimeout, and once the
  // deadline has passed every wait does, data or not.
  void SetDeadline(int milliseconds);
  void ClearDeadline() { deadline_.reset(); }
  bool DeadlinePassed() const;

private:
  struct TTlsFree {
    void operator()(ssl_st* ssl) const;
    void operator()(ssl_ctx_st* context) const;
  };

  bool ConnectTo(int family, const sockaddr* address, socklen_t length);
  bool SendRaw(const char* data, size_t count);
  int WaitBudget(int waitMs) const;
  bool Wait(short events, int waitMs);
  void Store(const char* bytes, size_t count);
  size_t ReceiveRaw(char* chunk, size_t size, int waitMs);
  bool FillBuffer();
  ssl_ctx_st* TlsContext();
  void OpenTlsSession(const std::string& serverName);
  int TlsCall(const std::function<int(ssl_st*)>& call, int waitMs);
  bool FlushTls();
  bool FeedTls(int waitMs);
  bool FillFromTls(int waitMs);
  bool TlsDataWaiting();
  void EndTls();

  int fd_ = -1;
  std::mutex fdLock_;  // guards fd_ against Interrupt from another thread
  bool interrupted_ = false;
  int lastError_ = 0;
  int timeoutMs_ = 90000;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  std::string buffer_;        // received bytes not yet handed out
  bool lfMayFollow_ = false;  // the last line ended in a CR that ended buffer_
  // TLS: the session reads from and writes to memory buffers whose bytes
  // this class moves over the socket itself, so the waits, time-outs and
  // Interrupt work as for plain TCP.
  std::string trustFile_;
  std::unique_ptr<ssl_ctx_st, TTlsFree> tlsContext_;  // kept across connections
  std::string tlsContextTrust_;                       // the trust file it was made with
  std::unique_ptr<ssl_st, TTlsFree> ssl_;
  bio_st* tlsIn_ = nullptr;   // owned by ssl_: bytes received for OpenSSL
  bio_st* tlsOut_ = nullptr;  // owned by ssl_: bytes OpenSSL wants sent
  bool tlsBroken_ = false;    // a fatal TLS error: no close_notify any more
  std::string tlsErrorText_;
};

}  // namespace qm

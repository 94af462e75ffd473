#include "net/TcpClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace qm {

namespace {

bool IsIpLiteral(const std::string& host) {
  in6_addr address;
  return inet_pton(AF_INET, host.c_str(), &address) == 1 || inet_pton(AF_INET6, host.c_str(), &address) == 1;
}

// The name the certificate must carry. SNI is sent for host names only: the
// protocol has no place for addresses there.
bool ExpectPeer(SSL* ssl, const std::string& name) {
  if (IsIpLiteral(name)) return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), name.c_str()) == 1;
  SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  return SSL_set_tlsext_host_name(ssl, name.c_str()) == 1 && SSL_set1_host(ssl, name.c_str()) == 1;
}

// Why a TLS call failed: the certificate check's verdict when that failed,
// else the newest entry of OpenSSL's error queue.
std::string TlsFailureText(SSL* ssl) {
  long verdict = SSL_get_verify_result(ssl);
  if (verdict != X509_V_OK) return std::string("certificate rejected: ") + X509_verify_cert_error_string(verdict);
  unsigned long code = ERR_peek_last_error();
  if (code == 0) return "TLS failure";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

}  // namespace

void TTcpClient::TTlsFree::operator()(ssl_st* ssl) const { SSL_free(ssl); }
void TTcpClient::TTlsFree::operator()(ssl_ctx_st* context) const { SSL_CTX_free(context); }

TTcpClient::~TTcpClient() { Close(); }

bool TTcpClient::Connect(const std::string& host, const std::string& port) {
  Close();
  lastError_ = 0;
  tlsErrorText_.clear();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int rc = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
  if (rc != 0) {
    lastError_ = rc == EAI_SYSTEM && errno ? errno : kErrHostNotFound;
    return false;
  }
  bool connected = false;
  for (addrinfo* a = found; a && !connected; a = a->ai_next)
    connected = ConnectTo(a->ai_family, a->ai_addr, a->ai_addrlen);
  freeaddrinfo(found);
  if (!connected) return false;
  lastError_ = 0;
  return true;
}

// A non-blocking connect bounded by the time-out; the socket is published
// first so that Interrupt can end the wait.
bool TTcpClient::ConnectTo(int family, const sockaddr* address, socklen_t length) {
  int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    lastError_ = errno;
    return false;
  }
  {
    std::lock_guard<std::mutex> guard(fdLock_);
    if (interrupted_) {
      ::close(fd);
      lastError_ = ECANCELED;
      return false;
    }
    fd_ = fd;
  }
  int rc = connect(fd, address, length);
  if (rc != 0 && errno == EINPROGRESS) {
    int error = 0;
    if (Wait(POLLOUT, timeoutMs_)) {
      socklen_t size = sizeof error;
      if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    } else {
      error = lastError_;
    }
    rc = error == 0 ? 0 : -1;
    errno = error;
  }
  if (rc == 0 && Interrupted()) {
    rc = -1;
    errno = ECANCELED;
  }
  if (rc != 0) {
    lastError_ = errno ? errno : ECONNREFUSED;
    Close();
    return false;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return true;
}

bool TTcpClient::SendAll(const void* data, size_t count) {
  if (fd_ < 0) {
    lastError_ = ENOTCONN;
    return false;
  }
  const char* p = static_cast<const char*>(data);
  if (!ssl_) return SendRaw(p, count);
  // In pieces, so that OpenSSL's output buffer stays small.
  while (count > 0) {
    int piece = static_cast<int>(std::min<size_t>(count, 16384));
    int written = TlsCall([p, piece](SSL* ssl) { return SSL_write(ssl, p, piece); }, timeoutMs_);
    if (written <= 0) return false;
    p += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

// Sends without blocking, waiting for room in between, so that a peer that
// does not read cannot hold the send past the time-out or the deadline.
bool TTcpClient::SendRaw(const char* p, size_t count) {
  while (count > 0) {
    ssize_t sent = send(fd_, p, count, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        lastError_ = errno;
        return false;
      }
      if (!Wait(POLLOUT, timeoutMs_)) return false;
      continue;
    }
    p += sent;
    count -= static_cast<size_t>(sent);
  }
  return true;
}

void TTcpClient::SetDeadline(int milliseconds) {
  if (milliseconds > 0)
    deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  else
    deadline_.reset();
}

bool TTcpClient::DeadlinePassed() const { return WaitBudget(0) < 0; }

// How long a wait of waitMs may take now: cut to what is left before the
// deadline, -1 once that has passed.
int TTcpClient::WaitBudget(int waitMs) const {
  if (!deadline_) return waitMs;
  auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline_ - std::chrono::steady_clock::now()).count();
  if (left <= 0) return -1;
  return waitMs >= 0 && waitMs < left ? waitMs : static_cast<int>(std::min<long long>(left, INT32_MAX));
}

// Waits for events on the socket; false with lastError_ set on time-out,
// the deadline or an error.
bool TTcpClient::Wait(short events, int waitMs) {
  pollfd p{fd_, events, 0};
  for (;;) {
    int budget = WaitBudget(waitMs);
    if (budget < 0 && deadline_) {
      lastError_ = kErrTimeout;
      return false;
    }
    int rc = poll(&p, 1, budget);
    if (rc > 0) return true;
    if (rc == 0) {
      lastError_ = kErrTimeout;
      return false;
    }
    if (errno != EINTR) {
      lastError_ = errno;
      return false;
    }
  }
}

// Received bytes join the buffer. An LF right after a line that ended in a
// CR at the end of the earlier bytes completes that CR LF and is dropped.
void TTcpClient::Store(const char* bytes, size_t count) {
  if (lfMayFollow_ && count > 0 && bytes[0] == '\n') {
    ++bytes;
    --count;
  }
  lfMayFollow_ = false;
  buffer_.append(bytes, count);
}

// True when bytes came; they may all have been an LF that Store dropped.
bool TTcpClient::FillBuffer() {
  if (fd_ < 0) {
    lastError_ = ENOTCONN;
    return false;
  }
  if (ssl_) return FillFromTls(timeoutMs_);
  char chunk[65536];
  const size_t got = ReceiveRaw(chunk, sizeof chunk, timeoutMs_);
  Store(chunk, got);
  return got > 0;
}

// Waits at most waitMs for bytes on the socket and reads what is there into
// chunk; 0 with lastError_ set on time-out, error or the peer's close.
size_t TTcpClient::ReceiveRaw(char* chunk, size_t size, int waitMs) {
  if (!Wait(POLLIN, waitMs)) return 0;
  ssize_t got;
  do got = recv(fd_, chunk, size, 0);
  while (got < 0 && errno == EINTR);
  if (got < 0) {
    lastError_ = errno;
    return 0;
  }
  if (got == 0) {
    lastError_ = kErrClosed;
    return 0;
  }
  return static_cast<size_t>(got);
}

bool TTcpClient::ReceiveLine(std::string& line, size_t maxLength) {
  size_t scanned = 0;
  for (;;) {
    size_t end = buffer_.find_first_of("\r\n", scanned);
    if (end != std::string::npos) {
      if (end > maxLength) {
        lastError_ = kErrTooLong;
        return false;
      }
      size_t next = end + 1;
      if (buffer_[end] == '\r') {
        if (next == buffer_.size())
          lfMayFollow_ = true;
        else if (buffer_[next] == '\n')
          ++next;
      }
      line.assign(buffer_, 0, end);
      buffer_.erase(0, next);
      return true;
    }
    if (buffer_.size() > maxLength) {
      lastError_ = kErrTooLong;
      return false;
    }
    scanned = buffer_.size();
    if (!FillBuffer()) return false;
  }
}

bool TTcpClient::ReceivePacket(std::string& data, size_t maxCount) {
  if (buffer_.empty() && !FillBuffer()) return false;
  size_t take = std::min(maxCount, buffer_.size());
  data.append(buffer_, 0, take);
  buffer_.erase(0, take);
  return true;
}

bool TTcpClient::ReceiveExact(std::string& data, size_t count) {
  while (count > 0) {
    if (buffer_.empty() && !FillBuffer()) return false;
    size_t take = std::min(count, buffer_.size());
    data.append(buffer_, 0, take);
    buffer_.erase(0, take);
    count -= take;
  }
  return true;
}

bool TTcpClient::DataWaiting() {
  if (!buffer_.empty()) return true;
  if (fd_ < 0) return false;
  if (ssl_) return TlsDataWaiting();
  pollfd p{fd_, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

void TTcpClient::Close() {
  EndTls();
  std::lock_guard<std::mutex> guard(fdLock_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.clear();
  lfMayFollow_ = false;
}

bool TTcpClient::Interrupted() {
  std::lock_guard<std::mutex> guard(fdLock_);
  return interrupted_;
}

void TTcpClient::ClearInterrupt() {
  std::lock_guard<std::mutex> guard(fdLock_);
  interrupted_ = false;
}

void TTcpClient::Interrupt() {
  std::lock_guard<std::mutex> guard(fdLock_);
  interrupted_ = true;
  if (fd_ >= 0) shutdown(fd_, SHUT_RDWR);
}

bool TTcpClient::StartTls(const std::string& serverName) {
  tlsErrorText_.clear();
  if (fd_ < 0) {
    lastError_ = ENOTCONN;
    return false;
  }
  if (ssl_ || serverName.empty()) {
    lastError_ = EINVAL;
    return false;
  }
  try {
    OpenTlsSession(serverName);
  } catch (const std::exception& error) {
    lastError_ = kErrTls;
    tlsErrorText_ = error.what();
    ERR_clear_error();
    Close();
    return false;
  }
  if (TlsCall(SSL_connect, timeoutMs_) > 0 && !Interrupted()) {
    lastError_ = 0;
    return true;
  }
  if (Interrupted()) lastError_ = ECANCELED;
  Close();
  return false;
}

// One context per client, made again only when the trust file changes:
// loading the system's authorities is the costly part.
SSL_CTX* TTcpClient::TlsContext() {
  if (tlsContext_ && tlsContextTrust_ == trustFile_) return tlsContext_.get();
  std::unique_ptr<SSL_CTX, TTlsFree> context(SSL_CTX_new(TLS_client_method()));
  if (!context) throw std::runtime_error("cannot create a TLS context");
  SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION);
  SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER, nullptr);
  bool loaded = trustFile_.empty() ? SSL_CTX_set_default_verify_paths(context.get()) == 1
                                   : SSL_CTX_load_verify_file(context.get(), trustFile_.c_str()) == 1;
  if (!loaded) throw std::runtime_error("cannot load the trusted certificates from " + trustFile_);
  tlsContext_ = std::move(context);
  tlsContextTrust_ = trustFile_;
  return tlsContext_.get();
}

void TTcpClient::OpenTlsSession(const std::string& serverName) {
  tlsBroken_ = false;
  ssl_.reset(SSL_new(TlsContext()));
  if (!ssl_) throw std::runtime_error("cannot create a TLS session");
  tlsIn_ = BIO_new(BIO_s_mem());
  tlsOut_ = BIO_new(BIO_s_mem());
  if (!tlsIn_ || !tlsOut_) {
    BIO_free(tlsIn_);
    BIO_free(tlsOut_);
    tlsIn_ = tlsOut_ = nullptr;
    throw std::runtime_error("cannot create the TLS buffers");
  }
  SSL_set_bio(ssl_.get(), tlsIn_, tlsOut_);
  SSL_set_connect_state(ssl_.get());
  if (!ExpectPeer(ssl_.get(), serverName)) throw std::runtime_error("cannot check the certificate for " + serverName);
  // Bytes already read past a proxy's reply belong to the TLS stream.
  if (!buffer_.empty()) BIO_write(tlsIn_, buffer_.data(), static_cast<int>(buffer_.size()));
  buffer_.clear();
  lfMayFollow_ = false;
}

// Runs one OpenSSL call to its end: what OpenSSL queued (handshake
// messages, records, alerts) goes out on the socket, and when it needs more
// input that is awaited for at most waitMs. The call's positive result, or
// 0 with lastError_ set.
int TTcpClient::TlsCall(const std::function<int(SSL*)>& call, int waitMs) {
  for (;;) {
    ERR_clear_error();
    int rc = call(ssl_.get());
    int error = rc > 0 ? SSL_ERROR_NONE : SSL_get_error(ssl_.get(), rc);
    if (error != SSL_ERROR_NONE && error != SSL_ERROR_WANT_READ && error != SSL_ERROR_ZERO_RETURN) {
      std::string why = TlsFailureText(ssl_.get());
      FlushTls();  // the alert, when the socket still takes it
      ERR_clear_error();
      tlsBroken_ = true;
      lastError_ = kErrTls;
      tlsErrorText_ = why;
      return 0;
    }
    if (!FlushTls()) {
      tlsBroken_ = true;
      return 0;
    }
    if (error == SSL_ERROR_NONE) return rc;
    if (error == SSL_ERROR_ZERO_RETURN) {
      lastError_ = kErrClosed;
      return 0;
    }
    if (!FeedTls(waitMs)) return 0;
  }
}

bool TTcpClient::FlushTls() {
  char chunk[16384];
  for (int got; (got = BIO_read(tlsOut_, chunk, sizeof chunk)) > 0;)
    if (!SendRaw(chunk, static_cast<size_t>(got))) return false;
  return true;
}

bool TTcpClient::FeedTls(int waitMs) {
  char chunk[65536];
  const size_t got = ReceiveRaw(chunk, sizeof chunk, waitMs);
  if (got > 0) BIO_write(tlsIn_, chunk, static_cast<int>(got));
  return got > 0;
}

bool TTcpClient::FillFromTls(int waitMs) {
  char chunk[16384];
  int got = TlsCall([&chunk](SSL* ssl) { return SSL_read(ssl, chunk, sizeof chunk); }, waitMs);
  if (got <= 0) return false;
  Store(chunk, static_cast<size_t>(got));
  return true;
}

// Bytes on the socket may be no data at all (a session ticket, say), so
// what is there is decrypted without waiting: data or the end of the
// session count, a partial record does not.
bool TTcpClient::TlsDataWaiting() {
  if (SSL_pending(ssl_.get()) > 0) return true;
  int error = lastError_;
  bool got = FillFromTls(0);
  bool idle = !got && lastError_ == kErrTimeout;
  lastError_ = error;
  return !idle;
}

// Sends close_notify when it goes out at once; the peer's answer is not
// awaited.
void TTcpClient::EndTls() {
  if (!ssl_) return;
  if (!tlsBroken_ && fd_ >= 0 && SSL_is_init_finished(ssl_.get())) {
    ERR_clear_error();
    SSL_shutdown(ssl_.get());
    char chunk[1024];
    for (int got; (got = BIO_read(tlsOut_, chunk, sizeof chunk)) > 0;)
      if (send(fd_, chunk, static_cast<size_t>(got), MSG_NOSIGNAL | MSG_DONTWAIT) != got) break;
  }
  ERR_clear_error();
  ssl_.reset();
  tlsIn_ = tlsOut_ = nullptr;
  tlsBroken_ = false;
}

}  // namespace qm

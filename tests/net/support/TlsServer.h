// A scripted HTTPS peer on 127.0.0.1 for the TLS client tests, with a
// certificate made at run time: it accepts connections one at a time on a
// thread of its own, runs the TLS handshake, reads each request (header
// block and Content-Length body) and hands it to the test's handler, which
// writes the reply through the session.
#pragma once

#include <openssl/ssl.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qm::test {

// A self-signed certificate and its key as PEM text.
struct TTestCert {
  std::string CertPem;
  std::string KeyPem;
};

// A fresh P-256 key and a certificate for it; altNames is written as in an
// OpenSSL configuration, e.g. "DNS:localhost,IP:127.0.0.1".
TTestCert MakeTestCert(const std::string& commonName, const std::string& altNames);

class TTlsServer {
public:
  // handler(ssl, request) answers one request; returning false ends the
  // session, true waits for another request on it.
  using Handler = std::function<bool(SSL* ssl, const std::string& request)>;

  TTlsServer(const TTestCert& cert, Handler handler);
  ~TTlsServer();

  std::string Port() const { return std::to_string(port_); }
  std::vector<std::string> Requests();
  // The server name (SNI) of each completed handshake, "" when none came.
  std::vector<std::string> ServerNames();
  // Every byte the clients sent, as it came over the wire.
  std::string Received();
  int Connections() const { return connections_; }
  // Connections the server has finished with and closed.
  int Closed() const { return closed_; }

  static void SendText(SSL* ssl, const std::string& text);

private:
  void Run();
  void Serve(int fd);
  bool ReadRequest(SSL* ssl, int fd, std::string& request);
  static long Record(BIO* bio, int operation, const char* data, size_t length, int, long, int result,
                     size_t* processed);

  SSL_CTX* context_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  Handler handler_;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::atomic<int> closed_{0};
  std::mutex lock_;
  std::vector<std::string> requests_;
  std::vector<std::string> serverNames_;
  std::string received_;
  std::thread thread_;
};

}  // namespace qm::test

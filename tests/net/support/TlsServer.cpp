/*
 * Makes self-signed test certificates and runs a TLS version of the loopback peer. MakeTestCert
 * returns a certificate and its key as PEM, and TTlsServer loads both into one SSL_CTX. Its thread
 * then accepts one connection at a time, completes the handshake, records the SNI name, reads
 * requests by the RequestComplete rule and passes each one to the handler. A BIO callback copies
 * every raw byte read into received_, while connections_ and closed_ count each connection's start
 * and its close.
 */
#include "TlsServer.h"

#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace qm::test {

namespace {

// Lets unique_ptr release OpenSSL objects through their own free functions.
template <typename T, void (*Free)(T*)>
struct TFree {
  void operator()(T* p) const { Free(p); }
};
using TKey = std::unique_ptr<EVP_PKEY, TFree<EVP_PKEY, EVP_PKEY_free>>;
using TCert = std::unique_ptr<X509, TFree<X509, X509_free>>;
using TBio = std::unique_ptr<BIO, TFree<BIO, BIO_free_all>>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

// A memory BIO's data has no terminating NUL, so the returned length sizes the string.
std::string BioText(BIO* bio) {
  char* data = nullptr;
  long length = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<size_t>(length));
}

void AddAltNames(X509* cert, const std::string& altNames) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // The certificate is passed as both issuer and subject, as for any self-signed certificate.
  X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, altNames.c_str());
  Check(extension != nullptr, "subjectAltName");
  // X509_add_ext adds a copy, so the extension is freed here.
  X509_add_ext(cert, extension, -1);
  X509_EXTENSION_free(extension);
}

}  // namespace

TTestCert MakeTestCert(const std::string& commonName, const std::string& altNames) {
  static std::atomic<long> serial{1};
  TKey key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "key");
  TCert cert(X509_new());
  X509_set_version(cert.get(), X509_VERSION_3);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
  // The certificate is valid from an hour before now until a day after.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                             -1, 0);
  // Issuer equals subject and the certificate is signed with its own key, so a client that does
  // not trust it fails at depth zero as self-signed.
  X509_set_issuer_name(cert.get(), name);
  X509_set_pubkey(cert.get(), key.get());
  AddAltNames(cert.get(), altNames);
  Check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signature");

  TBio certText(BIO_new(BIO_s_mem())), keyText(BIO_new(BIO_s_mem()));
  Check(PEM_write_bio_X509(certText.get(), cert.get()) == 1, "certificate PEM");
  // The key PEM is written without encryption, so it reads back with no password.
  Check(PEM_write_bio_PrivateKey(keyText.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1, "key PEM");
  return {BioText(certText.get()), BioText(keyText.get())};
}

TTlsServer::TTlsServer(const TTestCert& cert, Handler handler) : handler_(std::move(handler)) {
  context_ = SSL_CTX_new(TLS_server_method());
  TBio certText(BIO_new_mem_buf(cert.CertPem.data(), static_cast<int>(cert.CertPem.size())));
  TBio keyText(BIO_new_mem_buf(cert.KeyPem.data(), static_cast<int>(cert.KeyPem.size())));
  TCert x509(PEM_read_bio_X509(certText.get(), nullptr, nullptr, nullptr));
  TKey key(PEM_read_bio_PrivateKey(keyText.get(), nullptr, nullptr, nullptr));
  // SSL_CTX_use_certificate and SSL_CTX_use_PrivateKey take their own references, so the parsed
  // copies may be freed at scope end; any failure throws before the thread starts.
  if (!context_ || SSL_CTX_use_certificate(context_, x509.get()) != 1 ||
      SSL_CTX_use_PrivateKey(context_, key.get()) != 1)
    throw std::runtime_error("TLS server cannot use its certificate");

  listener_ = ListenOnLoopback(port_);
  thread_ = std::thread([this] { Run(); });
}

TTlsServer::~TTlsServer() {
  stop_ = true;
  thread_.join();
  close(listener_);
  SSL_CTX_free(context_);
}

std::vector<std::string> TTlsServer::Requests() {
  std::lock_guard<std::mutex> guard(lock_);
  return requests_;
}

std::vector<std::string> TTlsServer::ServerNames() {
  std::lock_guard<std::mutex> guard(lock_);
  return serverNames_;
}

std::string TTlsServer::Received() {
  std::lock_guard<std::mutex> guard(lock_);
  return received_;
}

void TTlsServer::SendText(SSL* ssl, const std::string& text) {
  if (!text.empty()) SSL_write(ssl, text.data(), static_cast<int>(text.size()));
}

void TTlsServer::Run() {
  // OpenSSL writes with write(): a client gone away must give EPIPE here,
  // not end the test program.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  // pthread_sigmask changes only this thread's mask.
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++connections_;
    Serve(fd);
    close(fd);
    // closed_ rises only after close(), so Closed() reaching 1 means the first socket has been
    // closed.
    ++closed_;
  }
}

// Keeps every byte read from the socket for Received().
long TTlsServer::Record(BIO* bio, int operation, const char* data, size_t, int, long, int result, size_t* processed) {
  // These are the bytes as they crossed the wire, before decryption. BIO_CB_RETURN marks the call
  // made after the read, when processed holds its length.
  if (operation == (BIO_CB_READ | BIO_CB_RETURN) && result > 0 && processed) {
    auto* server = reinterpret_cast<TTlsServer*>(BIO_get_callback_arg(bio));
    std::lock_guard<std::mutex> guard(server->lock_);
    server->received_.append(data, *processed);
  }
  return result;
}

void TTlsServer::Serve(int fd) {
  timeval limit{10, 0};  // a stuck client cannot hold the server for long
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  // BIO_NOCLOSE leaves fd to Run, which closes it; SSL_set_bio hands the BIO to ssl, so SSL_free
  // releases it.
  BIO* bio = BIO_new_socket(fd, BIO_NOCLOSE);
  BIO_set_callback_ex(bio, Record);
  BIO_set_callback_arg(bio, reinterpret_cast<char*>(this));
  SSL* ssl = SSL_new(context_);
  SSL_set_bio(ssl, bio, bio);
  if (SSL_accept(ssl) == 1) {
    const char* name = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name);
    {
      std::lock_guard<std::mutex> guard(lock_);
      // When the client sends no SNI, as when it connects by address, an empty string is stored.
      serverNames_.push_back(name ? name : "");
    }
    std::string request;
    bool open = true;
    while (open && !stop_ && ReadRequest(ssl, fd, request)) {
      {
        std::lock_guard<std::mutex> guard(lock_);
        requests_.push_back(request);
      }
      open = handler_(ssl, request);
    }
    // close_notify goes out only when the handler ended the connection, not when the peer closed
    // or the server is stopping.
    if (!open) SSL_shutdown(ssl);
  }
  SSL_free(ssl);
  // Clears this thread's OpenSSL error queue, so one connection's failures do not carry over into
  // the next.
  ERR_clear_error();
}

// The header block and a Content-Length body; false when the peer closed.
bool TTlsServer::ReadRequest(SSL* ssl, int fd, std::string& request) {
  request.clear();
  for (;;) {
    if (RequestComplete(request)) return true;
    pollfd p{fd, POLLIN, 0};
    // Bytes already decrypted inside ssl do not wake poll on the socket, so SSL_pending is checked
    // first.
    if (SSL_pending(ssl) == 0 && poll(&p, 1, 20) <= 0) {
      if (stop_) return false;
      continue;
    }
    char chunk[4096];
    int got = SSL_read(ssl, chunk, sizeof chunk);
    if (got <= 0) return false;
    request.append(chunk, static_cast<size_t>(got));
  }
}

}  // namespace qm::test

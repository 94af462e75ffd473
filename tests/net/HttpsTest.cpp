/*
 * Drives THTTPClient against TTlsServer and, in the proxy cases, against a TLoopbackServer acting
 * as a CONNECT proxy, all on loopback with the self-signed certificates from Certs(). Each test
 * first builds its servers, then points a client at the trust file it needs through Trusting or
 * ThroughProxy, and sends requests. It then compares what the servers recorded (requests, SNI
 * names, raw bytes, connection counts) with the client's result. The cases cover plain TLS
 * requests, certificate rejection, HTTP/1.1 connection reuse, proxy tunnels, Abort from a second
 * thread, line-end parsing and the request deadline.
 */
#include "net/HttpClient.h"

#include "LoopbackServer.h"
#include "TempDir.h"
#include "TlsServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/x509_vfy.h>
#include <poll.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace qm {
namespace {

using test::TLoopbackServer;
using test::TTestCert;
using test::TTlsServer;
using testing::HasSubstr;
using testing::Not;

// The certificates, made once, and their files for the clients' trust.
struct TCerts {
  // dir is declared first because members are initialised in declaration order, and the two file
  // paths below call dir.File.
  test::TempDir dir;
  TTestCert localhost = test::MakeTestCert("localhost", "DNS:localhost,IP:127.0.0.1");
  TTestCert otherName = test::MakeTestCert("example.test", "DNS:example.test");
  std::string localhostFile = dir.File("localhost.pem");
  std::string otherNameFile = dir.File("other.pem");
  // The PEM files are written only after every member exists, so localhostFile and otherNameFile
  // can be handed straight to SetTrustFile.
  TCerts() {
    test::WriteFile(localhostFile, localhost.CertPem);
    test::WriteFile(otherNameFile, otherName.CertPem);
  }
};

// The function-local static is built on the first call and kept for the whole run, so all tests
// share one key generation and one temporary directory.
const TCerts& Certs() {
  static TCerts certs;
  return certs;
}

// For example, WithLength("HTTP/1.0 200 OK", "one") gives the status line, then Content-Length: 3,
// a blank line and one.
std::string WithLength(const std::string& status, const std::string& body) {
  return status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A server that gives every request the same reply.
TTlsServer::Handler Reply(const std::string& text, bool keepOpen = false) {
  // The request is ignored. The returned keepOpen tells TTlsServer either to read another request
  // on the same connection (true) or to send close_notify and close (false).
  return [text, keepOpen](SSL* ssl, const std::string&) {
    TTlsServer::SendText(ssl, text);
    return keepOpen;
  };
}

std::string Url(const std::string& host, const TTlsServer& server, const std::string& path = "/") {
  return "https://" + host + ":" + server.Port() + path;
}

// Only the trust file and the time-out are set; a test that needs another time-out calls
// SetTimeout again afterwards.
void Trusting(THTTPClient& client, const std::string& trustFile) {
  client.Sock().SetTrustFile(trustFile);
  client.SetTimeout(20000);
}

TEST(HttpsRequest, GoesToTheOriginOverTls) {
  struct Case {
    const char* host;
    const char* method;
    std::string body;
    const char* serverName;  // SNI: names only, never an address
  };
  // Big enough to come in many TLS records.
  std::string reply(300000, 'r');
  // The address case sends a GET with no body and expects no SNI; the name case POSTs a=b and
  // expects localhost as its SNI.
  for (const Case& c : {Case{"127.0.0.1", "GET", "", ""}, Case{"localhost", "POST", "a=b", "localhost"}}) {
    SCOPED_TRACE(c.host);
    TTlsServer server(Certs().localhost, Reply(WithLength("HTTP/1.0 200 OK", reply)));
    THTTPClient client;
    Trusting(client, Certs().localhostFile);
    // With no User-Agent, the request holds only the lines that the expected string lists.
    client.UserAgent.clear();
    client.Document.WriteString(c.body);
    client.MimeType = "text/plain";
    ASSERT_TRUE(client.SendRequest(c.method, Url(c.host, server, "/page?q=1"))) << client.Sock().TlsErrorText();
    EXPECT_EQ(client.ResultCode(), 200);
    EXPECT_EQ(client.ResponseBody(), reply);
    std::string expected =
        std::string(c.method) + " /page?q=1 HTTP/1.0\r\nHost: " + c.host + ":" + server.Port() + "\r\n";
    // Content-Type and Content-Length appear only when there is a body; a=b gives Content-Length:
    // 3.
    if (!c.body.empty()) expected += "Content-Type: text/plain\r\nContent-Length: 3\r\n";
    // The server stores the exact bytes it read, so this also checks header order and the Host
    // line with its port.
    EXPECT_EQ(server.Requests().at(0), expected + "\r\n" + c.body);
    // ServerNames holds an empty string when the client sent no SNI.
    EXPECT_EQ(server.ServerNames().at(0), c.serverName);
  }
}

// System passes an empty trust file, ServerCert the PEM of the certificate the server presents,
// and MissingFile a path that is never written.
enum class Trust { System, ServerCert, MissingFile };

struct RejectCase {
  const char* name;
  bool certForOtherName;  // else for localhost and 127.0.0.1
  Trust trust;
  const char* host;
  int verifyError;  // X509_V_OK: the trust file cannot be loaded
};

// Makes gtest print a failing case by its name.
void PrintTo(const RejectCase& c, std::ostream* out) { *out << c.name; }

class HttpsRejected : public testing::TestWithParam<RejectCase> {};

TEST_P(HttpsRejected, FailsBeforeAnyRequestIsSent) {
  const RejectCase& c = GetParam();
  const TCerts& certs = Certs();
  std::string missing = certs.dir.File("missing.pem");
  // With ServerCert the client trusts exactly the certificate being served, so only the name or
  // address check can fail.
  std::string trustFile = c.trust == Trust::System        ? ""
                          : c.trust == Trust::MissingFile ? missing
                          : c.certForOtherName            ? certs.otherNameFile
                                                          : certs.localhostFile;
  TTlsServer server(c.certForOtherName ? certs.otherName : certs.localhost,
                    Reply(WithLength("HTTP/1.0 200 OK", "secret")));
  THTTPClient client;
  Trusting(client, trustFile);
  EXPECT_FALSE(client.SendRequest("GET", Url(c.host, server)));
  EXPECT_EQ(client.Sock().LastError(), TTcpClient::kErrTls);
  // X509_V_OK marks the case whose error text names the missing path rather than a verification
  // error.
  EXPECT_THAT(client.Sock().TlsErrorText(),
              HasSubstr(c.verifyError == X509_V_OK ? missing : X509_verify_cert_error_string(c.verifyError)));
  // Received holds raw socket bytes. An empty Document, no recorded request and no GET in those
  // bytes show that verification failed inside the handshake and that no request left the client
  // in clear.
  EXPECT_EQ(client.Document.Size(), 0);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_THAT(server.Received(), Not(HasSubstr("GET")));
}

INSTANTIATE_TEST_SUITE_P(
    Certificates, HttpsRejected,
    testing::Values(
        RejectCase{"UntrustedByName", false, Trust::System, "localhost", X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT},
        RejectCase{"UntrustedByAddress", false, Trust::System, "127.0.0.1", X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT},
        RejectCase{"OtherHostName", true, Trust::ServerCert, "localhost", X509_V_ERR_HOSTNAME_MISMATCH},
        RejectCase{"OtherAddress", true, Trust::ServerCert, "127.0.0.1", X509_V_ERR_IP_ADDRESS_MISMATCH},
        RejectCase{"MissingTrustFile", false, Trust::MissingFile, "localhost", X509_V_OK}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpsConnection, Http11ReusesTheTlsSession) {
  // keepOpen is true, so the server keeps reading on the same TLS connection; Connections() stays
  // 1 only if the second request goes over the first session.
  TTlsServer server(Certs().localhost, Reply(WithLength("HTTP/1.1 200 OK", "one"), true));
  THTTPClient client;
  Trusting(client, Certs().localhostFile);
  client.Protocol = "1.1";
  ASSERT_TRUE(client.SendRequest("GET", Url("localhost", server)));
  // The connection must outlive Reset, or Connections() would reach 2.
  client.Reset();
  ASSERT_TRUE(client.SendRequest("GET", Url("localhost", server)));
  EXPECT_EQ(client.ResponseBody(), "one");
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Connections(), 1);
}

TEST(HttpsConnection, SessionTheServerEndedIsNotReused) {
  // Announces keep-alive, then ends the session (close_notify) all the same.
  TTlsServer server(Certs().localhost, Reply(WithLength("HTTP/1.1 200 OK", "one")));
  THTTPClient client;
  Trusting(client, Certs().localhostFile);
  client.Protocol = "1.1";
  ASSERT_TRUE(client.SendRequest("GET", Url("localhost", server)));
  while (server.Closed() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  client.Reset();
  ASSERT_TRUE(client.SendRequest("GET", Url("localhost", server))) << client.Sock().LastError();
  EXPECT_EQ(client.ResponseBody(), "one");
  // Two connections show that the client noticed the ended session and opened a new one instead of
  // failing.
  EXPECT_EQ(server.Connections(), 2);
}

// Copies bytes both ways between the proxy's client and 127.0.0.1:port
// until either side closes.
void Pipe(int client, const std::string& port) {
  int origin = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(std::stoi(port)));
  // A failed connect skips the loop; the proxy's client socket is then closed once the handler
  // returns.
  if (connect(origin, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    pollfd p[2] = {{client, POLLIN, 0}, {origin, POLLIN, 0}};
    char chunk[16384];
    // Thirty seconds with no traffic in either direction also ends the tunnel.
    while (poll(p, 2, 30000) > 0) {
      // The proxy's client is read first when it is ready, else the origin; a hang-up also sets
      // revents, and the recv of 0 that follows ends the loop.
      int from = p[0].revents ? 0 : 1;
      ssize_t got = recv(p[from].fd, chunk, sizeof chunk, 0);
      // The loop stops on end of stream, a read error, or a failed or short send; MSG_NOSIGNAL
      // keeps a closed peer from raising SIGPIPE.
      if (got <= 0 || send(p[1 - from].fd, chunk, static_cast<size_t>(got), MSG_NOSIGNAL) != got) break;
    }
  }
  // Only origin is closed here; the client descriptor belongs to TLoopbackServer, which closes it
  // after the handler returns.
  close(origin);
}

// A proxy that answers plain requests itself and opens CONNECT tunnels to
// 127.0.0.1 (whatever host is named) for user:pass only; to tunnelPort when
// given, else to the port asked for.
TLoopbackServer::Handler Proxy(const std::string& tunnelPort = "") {
  return [tunnelPort](int fd, const std::string& request) {
    // This is a prefix test. A request that does not start with CONNECT gets the plain body, and
    // returning true keeps its connection for more requests.
    if (request.rfind("CONNECT ", 0) != 0) {
      TLoopbackServer::SendText(fd, WithLength("HTTP/1.1 200 OK", "plain"));
      return true;
    }
    // Only this exact header line is accepted; any other credentials get 407 and the connection is
    // closed.
    if (request.find("\r\nProxy-Authorization: Basic dXNlcjpwYXNz\r\n") == std::string::npos) {
      TLoopbackServer::SendText(fd,
                                "HTTP/1.1 407 Proxy Authentication Required\r\n"
                                "Proxy-Authenticate: Basic realm=\"test\"\r\nContent-Length: 0\r\n\r\n");
      return false;
    }
    // For CONNECT localhost:443 HTTP/1.1, end is 21 (the space after the authority) and colon is
    // 17, so the port is the 3 bytes from 18: 443.
    size_t end = request.find(' ', 8);
    size_t colon = request.rfind(':', end);
    TLoopbackServer::SendText(fd, "HTTP/1.1 200 Connection established\r\n\r\n");
    // Pipe blocks until the tunnel ends; returning false then lets the server close the client's
    // socket.
    Pipe(fd, tunnelPort.empty() ? request.substr(colon + 1, end - colon - 1) : tunnelPort);
    return false;
  };
}

// The tests pass pass to get through the proxy and wrong to be refused; clearing UserAgent keeps
// the CONNECT and the inner request equal to the checked strings.
void ThroughProxy(THTTPClient& client, const TLoopbackServer& proxy, const std::string& password) {
  Trusting(client, Certs().localhostFile);
  client.ProxyHost = "127.0.0.1";
  client.ProxyPort = proxy.Port();
  client.ProxyUser = "user";
  client.ProxyPass = password;
  client.UserAgent.clear();
}

TEST(HttpsProxy, TunnelsWithCredentialsAndSendsTheRequestInside) {
  TTlsServer server(Certs().localhost, Reply(WithLength("HTTP/1.0 200 OK", "tunnelled")));
  TLoopbackServer proxy(Proxy());
  THTTPClient client;
  ThroughProxy(client, proxy, "pass");
  ASSERT_TRUE(client.SendRequest("GET", Url("localhost", server, "/x"))) << client.Sock().TlsErrorText();
  EXPECT_EQ(client.ResultCode(), 200);
  EXPECT_EQ(client.ResponseBody(), "tunnelled");
  // The CONNECT names the host and port from the URL, and the request inside the tunnel uses the
  // origin form /x rather than the absolute URL.
  std::string origin = "localhost:" + server.Port();
  EXPECT_EQ(proxy.Requests().at(0), "CONNECT " + origin + " HTTP/1.1\r\nHost: " + origin +
                                        "\r\nProxy-Authorization: Basic dXNlcjpwYXNz\r\n\r\n");
  EXPECT_EQ(server.Requests().at(0), "GET /x HTTP/1.0\r\nHost: " + origin + "\r\n\r\n");
  EXPECT_EQ(server.ServerNames().at(0), "localhost");
}

// 443 is https's default and is left out of Host; 80 is not.
TEST(HttpsProxy, HostNamesAPortOtherThan443) {
  struct Case {
    const char* url;
    const char* connect;
    const char* host;
  };
  // Proxy(server.Port()) sends each tunnel to the test server whatever port the URL names, so the
  // cases can ask for 443 and 80 without listening on them.
  for (Case c : {Case{"https://localhost/x", "localhost:443", "localhost"},
                 Case{"https://localhost:80/x", "localhost:80", "localhost:80"}}) {
    SCOPED_TRACE(c.url);
    TTlsServer server(Certs().localhost, Reply(WithLength("HTTP/1.0 200 OK", "")));
    TLoopbackServer proxy(Proxy(server.Port()));
    THTTPClient client;
    ThroughProxy(client, proxy, "pass");
    ASSERT_TRUE(client.SendRequest("GET", c.url)) << client.Sock().TlsErrorText();
    EXPECT_THAT(proxy.Requests().at(0), testing::StartsWith("CONNECT " + std::string(c.connect) + " HTTP/1.1\r\n"));
    EXPECT_EQ(server.Requests().at(0), "GET /x HTTP/1.0\r\nHost: " + std::string(c.host) + "\r\n\r\n");
  }
}

TEST(HttpsProxy, RefusedTunnelEndsTheRequestWithTheProxysAnswer) {
  TTlsServer server(Certs().localhost, Reply(WithLength("HTTP/1.0 200 OK", "")));
  TLoopbackServer proxy(Proxy());
  THTTPClient client;
  ThroughProxy(client, proxy, "wrong");
  // The proxy answers 407 on its plain connection. SendRequest returns false, yet it reports that
  // status and its reason phrase as the result.
  EXPECT_FALSE(client.SendRequest("GET", Url("localhost", server)));
  EXPECT_EQ(client.ResultCode(), 407);
  EXPECT_EQ(client.ResultString(), "Proxy Authentication Required");
  // No connection to the origin shows that the TLS handshake never started.
  EXPECT_EQ(server.Connections(), 0);
}

// Under HTTP/1.1 a connection serves only the route it was made for: the
// plain one to the proxy, the tunnel to each origin.
TEST(HttpsProxy, ConnectionIsReusedForTheSameRouteOnly) {
  TTlsServer first(Certs().localhost, Reply(WithLength("HTTP/1.1 200 OK", "first"), true));
  TTlsServer second(Certs().localhost, Reply(WithLength("HTTP/1.1 200 OK", "second"), true));
  TLoopbackServer proxy(Proxy());
  THTTPClient client;
  ThroughProxy(client, proxy, "pass");
  client.Protocol = "1.1";
  struct Step {
    std::string url, body;
  };
  // The order is plain, first twice, second, then plain again; the repeat to first must use the
  // tunnel that is already open.
  for (const Step& step : {Step{"http://site.example/", "plain"}, Step{Url("localhost", first), "first"},
                           Step{Url("localhost", first), "first"}, Step{Url("localhost", second), "second"},
                           Step{"http://site.example/", "plain"}}) {
    client.Reset();
    ASSERT_TRUE(client.SendRequest("GET", step.url)) << step.url;
    EXPECT_EQ(client.ResponseBody(), step.body) << step.url;
  }
  // There are four proxy requests, not five, because the second request to first sent no new
  // CONNECT. TLoopbackServer serves one connection at a time, so each new route is accepted only
  // after the client has closed its previous proxy connection.
  std::vector<std::string> seen = proxy.Requests();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_THAT(seen[0], testing::StartsWith("GET http://site.example/ "));
  EXPECT_THAT(seen[1], testing::StartsWith("CONNECT localhost:" + first.Port() + " "));
  EXPECT_THAT(seen[2], testing::StartsWith("CONNECT localhost:" + second.Port() + " "));
  EXPECT_THAT(seen[3], testing::StartsWith("GET http://site.example/ "));
  // Both requests to first arrive on its single connection.
  EXPECT_EQ(first.Requests().size(), 2u);
  EXPECT_EQ(first.Connections(), 1);
  EXPECT_EQ(second.Requests().size(), 1u);
}

// Starts Abort once the server has taken a connection.
std::thread AbortWhenConnected(THTTPClient& client, std::function<int()> connections) {
  // client is captured by reference, so the caller must join the thread before client is
  // destroyed; the extra 100 ms lets SendRequest block first, so Abort does not land before it.
  return std::thread([&client, connections] {
    while (connections() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    client.Abort();
  });
}

TEST(HttpsAbort, EndsASlowResponse) {
  // Headers and half the body, then silence until the server is stopped.
  TTlsServer server(Certs().localhost, Reply("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nfirst part", true));
  THTTPClient client;
  Trusting(client, Certs().localhostFile);
  // The long time-out leaves Abort as the only way the request can end within the 60 s checked
  // below.
  client.SetTimeout(120000);
  auto started = std::chrono::steady_clock::now();
  // Counting requests rather than connections starts the wait only after the server has read the
  // GET, when the client is reading the body.
  std::thread canceller = AbortWhenConnected(client, [&server] { return static_cast<int>(server.Requests().size()); });
  EXPECT_FALSE(client.SendRequest("GET", Url("localhost", server)));
  canceller.join();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
  EXPECT_EQ(client.ResultCode(), -3);
  EXPECT_EQ(client.Sock().LastError(), 0);
  EXPECT_FALSE(client.Sock().Connected());
}

// Lone CR line ends, and a CR LF split between two TLS records.
TEST(HttpsRequest, ReadsEveryKindOfLineEnd) {
  TTlsServer server(Certs().localhost, [](SSL* ssl, const std::string&) {
    // The sleeps put each piece in its own TLS record. The status line ends in a lone CR, and both
    // X-A's CR LF and the blank line's CR LF are split across two records.
    for (const char* piece : {"HTTP/1.0 200 OK\rX-A: 1\r", "\nContent-Length: 2\r\r", "\nok"}) {
      TTlsServer::SendText(ssl, piece);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  });
  THTTPClient client;
  Trusting(client, Certs().localhostFile);
  ASSERT_TRUE(client.SendRequest("GET", Url("localhost", server))) << client.Sock().LastError();
  EXPECT_EQ(client.ResultCode(), 200);
  // The blank line that ends the headers is kept as an empty last entry.
  EXPECT_EQ(client.Headers.Lines(), (std::vector<std::string>{"HTTP/1.0 200 OK", "X-A: 1", "Content-Length: 2", ""}));
  EXPECT_EQ(client.ResponseBody(), "ok");
}

// Each byte of the body comes well within the time-out; the whole would
// take seconds, so only the deadline ends the request.
TEST(HttpsDeadline, EndsATrickledReply) {
  TTlsServer server(Certs().localhost, [](SSL* ssl, const std::string&) {
    TTlsServer::SendText(ssl, "HTTP/1.0 200 OK\r\nContent-Length: 300\r\n\r\n");
    // 300 bytes at 10 ms apart take about 3 s in all; the loop stops once the client has gone and
    // SSL_write fails.
    for (int i = 0; i < 300; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (SSL_write(ssl, "b", 1) != 1) break;
    }
    return false;
  });
  THTTPClient client;
  Trusting(client, Certs().localhostFile);
  client.RequestDeadline = 500;
  EXPECT_FALSE(client.SendRequest("GET", Url("localhost", server)));
  EXPECT_EQ(client.Sock().LastError(), TTcpClient::kErrTimeout);
}

// A peer that takes the connection but never answers the client's hello.
TEST(HttpsAbort, HandshakeWithASilentPeerEndsOnTimeOutAndOnAbort) {
  TLoopbackServer silent([](int, const std::string&) { return false; });
  std::string url = "https://127.0.0.1:" + silent.Port() + "/";
  {
    // No trust file is set, since the handshake never gets as far as the certificate.
    THTTPClient client;
    // The short time-out ends the first request with kErrTimeout while the peer stays silent.
    client.SetTimeout(300);
    EXPECT_FALSE(client.SendRequest("GET", url));
    EXPECT_EQ(client.Sock().LastError(), TTcpClient::kErrTimeout);
  }
  THTTPClient client;
  client.SetTimeout(120000);
  // Subtracting before discounts the first client's connection, so the canceller waits for the
  // second one.
  int before = silent.Connections();
  std::thread canceller = AbortWhenConnected(client, [&silent, before] { return silent.Connections() - before; });
  EXPECT_FALSE(client.SendRequest("GET", url));
  canceller.join();
  EXPECT_EQ(client.ResultCode(), -3);
  EXPECT_TRUE(silent.Requests().empty());
}

}  // namespace
}  // namespace qm

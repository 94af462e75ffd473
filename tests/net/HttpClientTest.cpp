/*
 * Tests THTTPClient against a loopback server whose handler writes a fixed reply. The handler
 * returns whether the connection stays open, so a reply must end either by framing or by the
 * close. The groups cover the exact request sent, directly and through a proxy, and how the
 * response body is framed and decoded. Further groups cover connection reuse, cancelling, size
 * limits, line ends, 1xx replies, replies the client refuses, and the overall request deadline.
 * Failures are read from ResultCode, ResultString and the socket's LastError, which tell a refused
 * reply, a cancel and a decoding error apart.
 */
#include "net/HttpClient.h"

#include "LoopbackServer.h"
#include "streams/GZipStream.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace qm {
namespace {

using test::TLoopbackServer;

// A server that gives every request the same reply and then closes.
TLoopbackServer::Handler Reply(const std::string& text, bool keepOpen = false) {
  // With keepOpen true, the server leaves the socket open after the reply, so the client cannot
  // use the close as the end of the body.
  return [text, keepOpen](int fd, const std::string&) {
    TLoopbackServer::SendText(fd, text);
    return keepOpen;
  };
}

std::string Url(const TLoopbackServer& server, const std::string& path = "/") {
  return "http://127.0.0.1:" + server.Port() + path;
}

std::string Gzip(const std::string& plain) {
  TMemoryStream packed;
  TGZipStream zip(packed);
  zip.WriteString(plain);
  // Close writes the gzip trailer, so it must come before the packed bytes are read.
  zip.Close();
  return packed.AsString();
}

// Example: WithLength("HTTP/1.0 200 OK", "", "done") gives "HTTP/1.0 200 OK\r\nContent-Length:
// 4\r\n\r\ndone". Each line in extra must end with its own CR LF.
std::string WithLength(const std::string& status, const std::string& extra, const std::string& body) {
  return status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra + "\r\n" + body;
}

TEST(HttpClientRequest, EmptyPostSendsZeroLengthAndNoContentType) {
  TLoopbackServer server(Reply(WithLength("HTTP/1.0 200 OK", "", "done")));
  THTTPClient client;
  // The lowercase method is expected to go out as "POST".
  ASSERT_TRUE(client.SendRequest("post", Url(server, "/send?x=1")));
  EXPECT_EQ(client.ResultCode(), 200);
  EXPECT_EQ(client.ResultString(), "OK");
  EXPECT_EQ(client.ResponseBody(), "done");
  // An empty document still sends Content-Length 0 but no Content-Type. The default user agent is
  // included.
  std::string expected = "POST /send?x=1 HTTP/1.0\r\nHost: 127.0.0.1:" + server.Port() +
                         "\r\nUser-Agent: Mozilla/4.0 (compatible)\r\nContent-Length: 0\r\n\r\n";
  EXPECT_EQ(server.Requests().at(0), expected);
}

TEST(HttpClientRequest, PostWithBodyCarriesTypeAndCallerHeaders) {
  TLoopbackServer server(Reply(WithLength("HTTP/1.0 200 OK", "", "")));
  THTTPClient client;
  client.Reset();
  client.MimeType = "application/x-www-form-urlencoded";
  client.Headers.Add("X-Extra: 1");
  client.Document.WriteString("a=b");
  client.KeepAlive = false;
  ASSERT_TRUE(client.SendRequest("POST", Url(server)));
  // Expected header order: Host, Connection (because KeepAlive is off), User-Agent, Content-Type,
  // Content-Length, then the caller's headers.
  EXPECT_EQ(server.Requests().at(0),
            "POST / HTTP/1.0\r\nHost: 127.0.0.1:" + server.Port() +
                "\r\nConnection: Close\r\nUser-Agent: Mozilla/4.0 (compatible)"
                "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: 3\r\nX-Extra: 1\r\n\r\na=b");
}

TEST(HttpClientRequest, ProxyGetsAbsoluteTargetAndBasicAuthorization) {
  TLoopbackServer proxy(Reply(WithLength("HTTP/1.0 200 OK", "", "via proxy")));
  THTTPClient client;
  client.ProxyHost = "127.0.0.1";
  client.ProxyPort = proxy.Port();
  client.ProxyUser = "user";
  client.ProxyPass = "pass";
  // An empty UserAgent leaves the User-Agent header out entirely.
  client.UserAgent.clear();
  ASSERT_TRUE(client.SendRequest("POST", "http://feedback.example:8080/post.php"));
  EXPECT_EQ(client.ResponseBody(), "via proxy");
  // Through a proxy, the request line carries the whole URL, and Basic credentials built from
  // ProxyUser and ProxyPass are added.
  EXPECT_EQ(proxy.Requests().at(0),
            "POST http://feedback.example:8080/post.php HTTP/1.0\r\nHost: feedback.example:8080"
            "\r\nProxy-Authorization: Basic dXNlcjpwYXNz\r\nContent-Length: 0\r\n\r\n");
}

TEST(HttpClientRequest, DefaultPortIsLeftOutOfHostAndTarget) {
  TLoopbackServer proxy(Reply(WithLength("HTTP/1.0 200 OK", "", "")));
  THTTPClient client;
  client.ProxyHost = "127.0.0.1";
  client.ProxyPort = proxy.Port();
  client.UserAgent.clear();
  ASSERT_TRUE(client.SendRequest("GET", "http://site.example/a"));
  // With no port in the URL, neither the target nor Host gains one.
  EXPECT_EQ(proxy.Requests().at(0), "GET http://site.example/a HTTP/1.0\r\nHost: site.example\r\n\r\n");
}

struct BodyCase {
  const char* name;
  std::string reply;
  std::string body;
};

class HttpClientBody : public testing::TestWithParam<BodyCase> {};

TEST_P(HttpClientBody, IsReadAsFramed) {
  TLoopbackServer server(Reply(GetParam().reply));
  THTTPClient client;
  ASSERT_TRUE(client.SendRequest("GET", Url(server)));
  EXPECT_EQ(client.ResponseBody(), GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(
    Framing, HttpClientBody,
    testing::Values(
        BodyCase{"ChunkedWithExtensions",
                 "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                 "1a;name=value\r\nabcdefghijklmnopqrstuvwxyz\r\n3 ; x=y\r\n123\r\n0\r\n\r\n",
                 "abcdefghijklmnopqrstuvwxyz123"},
        BodyCase{"UntilClose", "HTTP/1.0 200 OK\r\nServer: t\r\n\r\nall of it\nuntil close", "all of it\nuntil close"},
        BodyCase{"LaterChunkedBeatsLength",
                 "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n",
                 "ok"},
        BodyCase{"NoStatusLine", "just text\nmore", "just text\r\nmore"},
        BodyCase{"GzipBody", WithLength("HTTP/1.0 200 OK", "Content-Encoding: gzip\r\n", Gzip("packed text")),
                 "packed text"},
        BodyCase{"PlainBodyUnderGzipHeader", WithLength("HTTP/1.0 200 OK", "Content-Encoding: gzip\r\n", "plain text"),
                 "plain text"}),
    [](const auto& info) { return std::string(info.param.name); });

// The server answers without a body and keeps the connection open: reading
// a body would block until the time-out and fail.
TEST(HttpClientNoBody, HeadAnd204And304ReadNothing) {
  struct Case {
    const char* method;
    const char* status;
  };
  for (Case c : {Case{"HEAD", "HTTP/1.0 200 OK"}, Case{"GET", "HTTP/1.0 204 No Content"},
                 Case{"GET", "HTTP/1.0 304 Not Modified"}}) {
    // The reply announces 5 bytes but sends none and keeps the connection open.
    TLoopbackServer server(Reply(std::string(c.status) + "\r\nContent-Length: 5\r\n\r\n", true));
    THTTPClient client;
    client.SetTimeout(5000);
    EXPECT_TRUE(client.SendRequest(c.method, Url(server))) << c.status;
    // HEAD, 204 and 304 replies have no body, so the announced length must be ignored.
    EXPECT_EQ(client.Document.Size(), 0) << c.status;
  }
}

TEST(HttpClientConnection, Http11ReusesTheConnection) {
  TLoopbackServer server(Reply(WithLength("HTTP/1.1 200 OK", "", "one"), true));
  THTTPClient client;
  client.Protocol = "1.1";
  ASSERT_TRUE(client.SendRequest("GET", Url(server)));
  // Reset between requests; the open connection is expected to survive it.
  client.Reset();
  ASSERT_TRUE(client.SendRequest("GET", Url(server)));
  EXPECT_EQ(client.ResponseBody(), "one");
  EXPECT_EQ(server.Requests().size(), 2u);
  // Both HTTP/1.1 requests shared one connection.
  EXPECT_EQ(server.Connections(), 1);
}

TEST(HttpClientConnection, Http10OpensAFreshConnectionEachTime) {
  TLoopbackServer server(Reply(WithLength("HTTP/1.0 200 OK", "", "one"), true));
  THTTPClient client;
  ASSERT_TRUE(client.SendRequest("GET", Url(server)));
  ASSERT_TRUE(client.SendRequest("GET", Url(server)));
  // With HTTP/1.0 the client reconnects even though the server kept the first connection open.
  EXPECT_EQ(server.Connections(), 2);
}

TEST(HttpClientFailure, RefusedConnectionReportsNetworkError) {
  std::string port;
  {
    TLoopbackServer gone(Reply(""));
    port = gone.Port();
  }
  THTTPClient client;
  EXPECT_FALSE(client.SendRequest("GET", "http://127.0.0.1:" + port + "/"));
  EXPECT_NE(client.Sock().LastError(), 0);
}

TEST(HttpClientFailure, AbortEndsASlowResponse) {
  // Half the announced body, then silence until the server is stopped.
  TLoopbackServer server([](int fd, const std::string&) {
    TLoopbackServer::SendText(fd, "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nfirst part");
    return true;
  });
  THTTPClient client;
  // The two-minute time-out is far longer than the test, so only Abort can end the request.
  client.SetTimeout(120000);
  std::thread canceller([&] {
    while (server.Requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    client.Abort();
  });
  EXPECT_FALSE(client.SendRequest("GET", Url(server)));
  canceller.join();
  // A cancel has its own result code, -3, and is not recorded as a socket error.
  EXPECT_EQ(client.ResultCode(), -3);
  EXPECT_EQ(client.ResultString(), "Cancelled");
  EXPECT_EQ(client.Sock().LastError(), 0);
}

TEST(HttpClientFailure, CorruptGzipGivesCode100) {
  std::string packed = Gzip("some text to pack");
  // The flipped byte lies inside the gzip trailer, so the data inflates but fails its check.
  packed[packed.size() - 6] ^= 0x55;  // breaks the CRC check
  TLoopbackServer server(Reply(WithLength("HTTP/1.0 200 OK", "Content-Encoding: gzip\r\n", packed)));
  THTTPClient client;
  EXPECT_FALSE(client.SendRequest("GET", Url(server)));
  // A decoding failure gives code 100 and leaves the socket error at zero.
  EXPECT_EQ(client.ResultCode(), 100);
  EXPECT_FALSE(client.ResultString().empty());
  EXPECT_EQ(client.Sock().LastError(), 0);
}

// Replies that would make the client hold more than its limits.
struct OversizeCase {
  const char* name;
  std::string reply;
  bool networkError;  // false: the decoder's failure (code 100)
};

class HttpClientOversize : public testing::TestWithParam<OversizeCase> {};

TEST_P(HttpClientOversize, FailsInsteadOfGrowing) {
  TLoopbackServer server(Reply(GetParam().reply, true));
  THTTPClient client;
  client.SetTimeout(5000);
  EXPECT_FALSE(client.SendRequest("GET", Url(server)));
  if (GetParam().networkError)
    EXPECT_NE(client.Sock().LastError(), 0);
  else
    EXPECT_EQ(client.ResultCode(), 100);
  // Whatever was read before the failure stays below the body limit.
  EXPECT_LT(client.Document.Size(), THTTPClient::kMaxBody);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, HttpClientOversize,
    testing::Values(
        OversizeCase{"ContentLength", "HTTP/1.0 200 OK\r\nContent-Length: 16777217\r\n\r\nabc", true},
        OversizeCase{"ChunkSize", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1000001\r\nabc", true},
        OversizeCase{"ChunksTogether",
                     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffff\r\n" + std::string(0xffffff, 'a') +
                         "\r\n2\r\nab\r\n0\r\n\r\n",
                     true},
        OversizeCase{"HeaderLine", "HTTP/1.0 200 OK\r\nX-Long: " + std::string(9000, 'x') + "\r\n\r\n", true},
        OversizeCase{"StatusLine", "HTTP/1.0 200 " + std::string(9000, 'x') + "\r\n\r\n", true},
        OversizeCase{"GzipDecoded",
                     WithLength("HTTP/1.0 200 OK", "Content-Encoding: gzip\r\n", Gzip(std::string(17 << 20, '\0'))),
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

// A name the resolver cannot find is said to be one, not a missing route.
TEST(HttpClient, UnknownHostIsNamed) {
  THTTPClient client;
  client.SetTimeout(5000);
  // Names under .invalid are reserved and never resolve.
  EXPECT_FALSE(client.SendRequest("GET", "http://no-such-host.invalid/"));
  EXPECT_EQ(client.Sock().LastError(), TTcpClient::kErrHostNotFound);
  EXPECT_EQ(client.ResultCode(), -1);
  // The message names the host the resolver could not find.
  EXPECT_EQ(client.ResultString(), "The host \"no-such-host.invalid\" could not be found");
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST(HttpClientFailure, DocumentLimitRefusingTheBodyFails) {
  test::TLoopbackServer server([](int fd, const std::string&) {
    test::TLoopbackServer::SendText(fd, "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\n0123456789");
    return false;
  });
  // Constructed with limits that leave no room for the 10-byte body the server sends.
  THTTPClient client(16, 0, 8);
  EXPECT_FALSE(client.SendRequest("GET", "http://127.0.0.1:" + server.Port() + "/"));
  EXPECT_NE(client.Sock().LastError(), 0);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

using test::TLoopbackServer;

// Sends the reply in pieces with a pause between them, so that the client
// receives each piece on its own.
TLoopbackServer::Handler InPieces(std::vector<std::string> pieces) {
  return [pieces](int fd, const std::string&) {
    for (size_t i = 0; i < pieces.size(); ++i) {
      // The 50 ms pause keeps each piece in a receive of its own.
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      TLoopbackServer::SendText(fd, pieces[i]);
    }
    return false;
  };
}

// Lines may end in CR LF, LF or a lone CR; a CR LF split between two
// receives is still one line end.
struct LineEndCase {
  const char* name;
  std::vector<std::string> pieces;
  std::string body;
};

void PrintTo(const LineEndCase& c, std::ostream* out) { *out << c.name; }

class HttpClientLineEnds : public testing::TestWithParam<LineEndCase> {};

TEST_P(HttpClientLineEnds, AreAllRead) {
  TLoopbackServer server(InPieces(GetParam().pieces));
  THTTPClient client;
  client.SetTimeout(5000);
  ASSERT_TRUE(client.SendRequest("GET", Url(server))) << client.Sock().LastError();
  EXPECT_EQ(client.ResultCode(), 200);
  // The status line is stored without its line end.
  EXPECT_EQ(client.Headers[0], "HTTP/1.0 200 OK");
  EXPECT_EQ(client.ResponseBody(), GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, HttpClientLineEnds,
    testing::Values(LineEndCase{"BareCr", {"HTTP/1.0 200 OK\rContent-Length: 5\r\rhello"}, "hello"},
                    LineEndCase{"Mixed", {"HTTP/1.0 200 OK\nX-A: 1\rContent-Length: 2\r\n\rok"}, "ok"},
                    LineEndCase{"BareCrChunked",
                                {"HTTP/1.0 200 OK\rTransfer-Encoding: chunked\r\r3\rabc\r2;x=y\rde\r0\r\r"},
                                "abcde"},
                    LineEndCase{"CrLfSplitAfterStatus", {"HTTP/1.0 200 OK\r", "\nContent-Length: 2\r\n\r\nok"}, "ok"},
                    LineEndCase{"CrLfSplitBeforeBody", {"HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r", "\nok"}, "ok"},
                    LineEndCase{"CrLfSplitAfterChunk",
                                {"HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r", "\n0\r\n\r\n"},
                                "ok"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpClientInterim, OneXxResponsesAreSkipped) {
  TLoopbackServer server(
      Reply("HTTP/1.1 100 Continue\r\n\r\n"
            "HTTP/1.1 103 Early Hints\r\nLink: </style.css>; rel=preload\r\n\r\n"
            "HTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok"));
  THTTPClient client;
  client.SetTimeout(5000);
  ASSERT_TRUE(client.SendRequest("GET", Url(server)));
  EXPECT_EQ(client.ResultCode(), 201);
  EXPECT_EQ(client.ResultString(), "Created");
  EXPECT_EQ(client.ResponseBody(), "ok");
  // Only the final reply's header lines are kept, ending with the empty line that closed them.
  EXPECT_EQ(client.Headers.Lines(), (std::vector<std::string>{"HTTP/1.1 201 Created", "Content-Length: 2", ""}));
}

TEST(HttpClientHeaders, ContentLengthMayBeRepeatedWithTheSameValue) {
  // The same length is given twice, once without a space after the colon.
  TLoopbackServer server(Reply("HTTP/1.1 200 OK\r\nContent-Length:4\r\nContent-Length: 4\r\n\r\nbody", true));
  THTTPClient client;
  client.SetTimeout(5000);
  ASSERT_TRUE(client.SendRequest("GET", Url(server)));
  EXPECT_EQ(client.ResponseBody(), "body");
}

// Replies the client refuses: the request fails as on a network error, and
// the result names the fault.
struct RefusedCase {
  const char* name;
  std::string reply;
  int error;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class HttpClientRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(HttpClientRefused, FailsTheRequest) {
  TLoopbackServer server(Reply(GetParam().reply));
  THTTPClient client;
  client.SetTimeout(5000);
  EXPECT_FALSE(client.SendRequest("GET", Url(server)));
  EXPECT_EQ(client.Sock().LastError(), GetParam().error);
  EXPECT_EQ(client.ResultCode(), -1);
  EXPECT_FALSE(client.ResultString().empty());
  // A refused reply also closes the connection.
  EXPECT_FALSE(client.Sock().Connected());
}

std::string Chunked(const std::string& chunks) {
  return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunks;
}

std::string ManyHeaders(int count, size_t width) {
  std::string reply = "HTTP/1.0 200 OK\r\n";
  for (int i = 0; i < count; ++i) reply += "X-" + std::to_string(i) + ": " + std::string(width, 'v') + "\r\n";
  return reply + "Content-Length: 2\r\n\r\nok";
}

constexpr int kProtocol = TTcpClient::kErrProtocol;
constexpr int kTooLong = TTcpClient::kErrTooLong;

INSTANTIATE_TEST_SUITE_P(
    Replies, HttpClientRefused,
    testing::Values(
        RefusedCase{"ChunkSizeNotHex", Chunked("0x3\r\nabc\r\n0\r\n\r\n"), kProtocol},
        RefusedCase{"ChunkSizeEmpty", Chunked("\r\n3\r\nabc\r\n0\r\n\r\n"), kProtocol},
        RefusedCase{"ChunkSizeOverflows", Chunked("10000000000000000\r\nabc\r\n0\r\n\r\n"), kProtocol},
        RefusedCase{"ChunkSizeNegative", Chunked("-3\r\nabc\r\n0\r\n\r\n"), kProtocol},
        RefusedCase{"JunkAfterChunkSize", Chunked("3 abc\r\nabc\r\n0\r\n\r\n"), kProtocol},
        RefusedCase{"ChunkLongerThanItsSize", Chunked("3\r\nabcd\r\n0\r\n\r\n"), kProtocol},
        RefusedCase{"SwitchingProtocols", "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n\r\nframes",
                    kProtocol},
        RefusedCase{"InterimWithoutFinal", "HTTP/1.1 100 Continue\r\n\r\nnot a status line\r\n\r\n", kProtocol},
        RefusedCase{"DifferentContentLengths", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd",
                    kProtocol},
        RefusedCase{"ContentLengthList", "HTTP/1.1 200 OK\r\nContent-Length: 3, 3\r\n\r\nabc", kProtocol},
        RefusedCase{"ContentLengthSigned", "HTTP/1.1 200 OK\r\nContent-Length: +3\r\n\r\nabc", kProtocol},
        RefusedCase{"ContentLengthNotANumber", "HTTP/1.1 200 OK\r\nContent-Length: 3x\r\n\r\nabc", kProtocol},
        RefusedCase{"TooManyHeaderLines", ManyHeaders(THTTPClient::kMaxHeaderLines, 1), kTooLong},
        RefusedCase{"HeaderBlockTooBig", ManyHeaders(17, THTTPClient::kMaxHeaderBytes / 16), kTooLong},
        RefusedCase{"EndlessInterimResponses",
                    [] {
                      std::string reply;
                      // Interim replies count toward the same header line limit as the final one.
                      for (int i = 0; i < THTTPClient::kMaxHeaderLines; ++i) reply += "HTTP/1.1 100 Continue\r\n\r\n";
                      return reply + "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
                    }(),
                    kTooLong},
        RefusedCase{
            "EndlessBlankLines",
            std::string(2 * THTTPClient::kMaxHeaderLines, '\n') + "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n",
            kTooLong}),
    [](const auto& info) { return std::string(info.param.name); });

// Sends the bytes of a complete reply one at a time, each well within the
// time-out, until all are sent or the client has gone away.
TLoopbackServer::Handler Trickle(const std::string& head, const std::string& slow) {
  return [head, slow](int fd, const std::string&) {
    TLoopbackServer::SendText(fd, head);
    for (char byte : slow) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      // MSG_NOSIGNAL turns a write to a closed client into an error instead of SIGPIPE, and the
      // loop then stops.
      if (send(fd, &byte, 1, MSG_NOSIGNAL) != 1) break;
    }
    return false;
  };
}

struct TrickleCase {
  const char* name;
  std::string head;  // sent at once
  std::string slow;  // a byte at a time
};

void PrintTo(const TrickleCase& c, std::ostream* out) { *out << c.name; }

class HttpClientDeadline : public testing::TestWithParam<TrickleCase> {};

// The whole reply takes seconds to come; each byte comes well within the
// time-out, so only the deadline ends the request.
TEST_P(HttpClientDeadline, EndsATrickledReply) {
  TLoopbackServer server(Trickle(GetParam().head, GetParam().slow));
  THTTPClient client;
  client.SetTimeout(10000);
  // 300 bytes at 10 ms each take about 3 s, far beyond the 200 ms deadline.
  client.RequestDeadline = 200;
  EXPECT_FALSE(client.SendRequest("GET", Url(server)));
  EXPECT_EQ(client.Sock().LastError(), TTcpClient::kErrTimeout);
  EXPECT_FALSE(client.Sock().Connected());
  // The status line that came first is no result of a request that failed.
  EXPECT_EQ(client.ResultCode(), -1);
  EXPECT_NE(client.ResultString(), "OK");
}

INSTANTIATE_TEST_SUITE_P(
    Replies, HttpClientDeadline,
    testing::Values(TrickleCase{"Head", "", "HTTP/1.0 200 OK\r\nX-Pad: " + std::string(300, 'p') + "\r\n\r\n"},
                    TrickleCase{"Body", "HTTP/1.0 200 OK\r\nContent-Length: 300\r\n\r\n", std::string(300, 'b')},
                    TrickleCase{"BodyUntilClose", "HTTP/1.0 200 OK\r\n\r\n", std::string(300, 'b')}),
    [](const auto& info) { return std::string(info.param.name); });

// A peer that takes the connection and never reads: the request body fills
// the socket buffers and the send blocks. The peer gives up after ten
// seconds, so without the deadline the send ends in a reset, not a time-out.
TEST(HttpClientDeadline, EndsASendThePeerDoesNotRead) {
  int port = 0;
  // Fills in the port of a listening socket that nobody reads from.
  int listener = test::ListenOnLoopback(port);
  std::atomic<bool> done{false};
  std::thread peer([&] {
    int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    // Holds the connection for up to 1000 × 10 ms = 10 s, or until the test sets done.
    for (int i = 0; i < 1000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    close(fd);
  });
  THTTPClient client;
  client.SetTimeout(60000);
  client.RequestDeadline = 200;
  // A 32 MiB body is far more than the socket buffers hold, so the send blocks.
  client.Document.WriteString(std::string(32 << 20, 'x'));
  EXPECT_FALSE(client.SendRequest("POST", "http://127.0.0.1:" + std::to_string(port) + "/"));
  // Lets the peer close at once, without waiting out the rest of the 10 s.
  done = true;
  peer.join();
  close(listener);
  EXPECT_EQ(client.Sock().LastError(), TTcpClient::kErrTimeout);
}

}  // namespace
}  // namespace qm

/*
 * Tests TFeedbackThread against a loopback HTTP server: the exact request it posts, the encoding
 * of each form field, pausing after a failure and resuming on the next message, cancelling, and
 * running notifications through a caller-supplied poster. TProject is tested for applying the
 * stored proxy options. TEvents records the three notifications under a mutex, because they can
 * arrive from the sender thread while the test thread reads them. Eventually polls those records,
 * since every send happens asynchronously. The fixture points the data folder at a fresh temporary
 * directory for each test and resets it afterwards.
 */
#include "net/FeedbackThread.h"
#include "net/Project.h"

#include "LoopbackServer.h"
#include "TempDir.h"
#include "diagnostics/StringHelpers.h"
#include "persistence/DataLocations.h"
#include "persistence/OptionEscaping.h"
#include "persistence/OptionKeys.h"
#include "persistence/OptionsStore.h"
#include "persistence/SettingsModule.h"
#include "streams/GZipStream.h"
#include "streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

namespace qm {
namespace {

using test::TLoopbackServer;
using namespace std::chrono_literals;

// Polls until the condition holds; false after 10 s.
template <typename Condition>
bool Eventually(Condition condition) {
  // Checks every 5 ms until the 10 s deadline passes.
  for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
    if (condition()) return true;
    std::this_thread::sleep_for(5ms);
  }
  // One last check after the deadline, so a condition that became true during the final sleep
  // still counts.
  return condition();
}

std::string UrlDecode(const std::string& text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    // Form encoding writes a space as '+'.
    if (text[i] == '+') {
      plain += ' ';
    } else if (text[i] == '%' && i + 2 < text.size()) {
      // The two characters after '%' are read as hexadecimal. Example: "%2B" becomes '+'.
      plain += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// The form fields of a request, URL-decoded (not Base64-decoded).
std::map<std::string, std::string> FormFields(const std::string& request) {
  std::map<std::string, std::string> fields;
  // The form body starts after the blank line that ends the headers.
  std::string body = request.substr(request.find("\r\n\r\n") + 4);
  size_t start = 0;
  while (start <= body.size()) {
    size_t end = body.find('&', start);
    std::string field = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t equals = field.find('=');
    // Pieces without '=' are ignored. A repeated name keeps its last value.
    if (equals != std::string::npos) fields[field.substr(0, equals)] = UrlDecode(field.substr(equals + 1));
    // With no '&' left, this piece was the last one.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return fields;
}

std::string Gunzip(const std::string& packed) {
  TMemoryStream source;
  source.WriteString(packed);
  // Rewinds after writing so that the unzip stream reads from the first byte.
  source.SetPos(0);
  TGUnzipStream unzip(source);
  return unzip.ReadRest();
}

TLoopbackServer::Handler Answer(const std::string& status, const std::string& body = "thanks") {
  return [status, body](int fd, const std::string&) {
    TLoopbackServer::SendText(
        fd, "HTTP/1.0 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    // Returning false lets the server close the connection after this reply.
    return false;
  };
}

// What the notifications reported, in order.
struct TEvents {
  std::mutex lock;
  std::vector<std::string> names;
  int32_t status = 0, code = 0;
  std::string response;

  void Connect(TFeedbackThread& thread) {
    // Start and complete carry no data, so only their names are recorded.
    thread.OnSendStart = [this](TFeedbackThread&) { Add("start"); };
    thread.OnSendComplete = [this](TFeedbackThread&) { Add("complete"); };
    // A failure also keeps its status, code and response, so the last failure's details can be
    // checked.
    thread.OnSendFailed = [this](TFeedbackThread&, int32_t s, int32_t c, const std::string& r) {
      std::lock_guard<std::mutex> guard(lock);
      status = s;
      code = c;
      response = r;
      names.push_back("failed");
    };
  }
  void Add(const std::string& name) {
    std::lock_guard<std::mutex> guard(lock);
    names.push_back(name);
  }
  int Count(const std::string& name) {
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
};

std::string ContactUrl(const std::string& port) { return "http://127.0.0.1:" + port + "/contact"; }

// A port nobody listens on, taken from a server that is gone again.
int FreePort() {
  // The probe server is destroyed on return, so nothing listens on the port afterwards.
  TLoopbackServer probe(Answer("200 OK"));
  return std::stoi(probe.Port());
}

class FeedbackThreadTest : public ::testing::Test {
protected:
  // Each test gets its own empty data folder; TearDown resets it.
  void SetUp() override { SetDataFolder(dir_.Path().string()); }
  void TearDown() override { SetDataFolder(""); }

  test::TempDir dir_;
  TEvents events_;
};

TEST_F(FeedbackThreadTest, PostsTheFormWithEveryFieldDecodable) {
  const std::string trace = "2026-12-12 first line of the trace\r\nsecond line\r\n";
  // The trace is written before the send so it can be checked against DebugInfo.
  test::WriteFile(TraceFile(), trace);
  TLoopbackServer server(Answer("200 OK"));
  TFeedbackThread thread(ContactUrl(server.Port()));
  events_.Connect(thread);
  thread.Start();
  // The text holds a two-byte UTF-8 character, CR LF, '/', '+' and '?', so every field must
  // survive both Base64 and URL encoding.
  const std::string message = "Fine program.\r\nBut \xC3\xA4 word is /marked/ + wrongly?";
  thread.Enqueue(message, "Ann Smith", true, "ann@example.org");
  ASSERT_TRUE(Eventually([&] { return events_.Count("complete") == 1; }));

  const std::string request = server.Requests().at(0);
  const std::string body = request.substr(request.find("\r\n\r\n") + 4);
  // The request head must match byte for byte, including the Content-Length of the body actually
  // sent.
  EXPECT_EQ(request.substr(0, request.find("\r\n\r\n") + 4),
            "POST /contact HTTP/1.0\r\nHost: 127.0.0.1:" + server.Port() +
                "\r\nUser-Agent: Quillon\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\n\r\n");
  // The body begins with a '&' before the Action field.
  EXPECT_EQ(body.rfind("&Action=SendComment&MessageText=", 0), 0u);
  auto fields = FormFields(request);
  // The message is sent with a separator line and the sender's name appended.
  EXPECT_EQ(Base64Decode(fields["MessageText"]), message + "\r\n\r\n--\r\nAnn Smith");
  EXPECT_EQ(Base64Decode(fields["SenderEmail"]), "ann@example.org");
  // DebugInfo is the trace file gzipped, then Base64- and URL-encoded.
  EXPECT_EQ(Gunzip(Base64Decode(fields["DebugInfo"])), trace);
  EXPECT_EQ(events_.names, (std::vector<std::string>{"start", "complete"}));
  EXPECT_EQ(thread.LastStatus(), TFeedbackThread::kStatusOk);
  EXPECT_EQ(thread.LastCode(), 200);
  EXPECT_EQ(thread.LastResponse(), "thanks");
  EXPECT_EQ(thread.QueueLength(), 0u);
}

TEST_F(FeedbackThreadTest, WithoutDebugInfoTheBodyEndsWithAnEmptyField) {
  // A trace file exists, so an empty DebugInfo shows the flag is obeyed.
  test::WriteFile(TraceFile(), "a trace that must not be sent\r\n");
  TLoopbackServer server(Answer("200 OK"));
  TFeedbackThread thread(ContactUrl(server.Port()));
  events_.Connect(thread);
  thread.Start();
  thread.Enqueue("   \r\n", "", false, "");
  ASSERT_TRUE(Eventually([&] { return events_.Count("complete") == 1; }));
  const std::string request = server.Requests().at(0);
  const std::string ending = "&SenderEmail=&DebugInfo=";
  EXPECT_EQ(request.substr(request.size() - ending.size()), ending);
  // The separator is appended even when the name is empty, which leaves "--" followed by a bare
  // line end.
  EXPECT_EQ(Base64Decode(FormFields(request)["MessageText"]), "   \r\n\r\n\r\n--\r\n");
}

TEST_F(FeedbackThreadTest, MessagesQueuedOfflineWaitPausedAndGoOutInOrderOnTheNextOne) {
  // Nothing listens on this port, so the connection is refused.
  const int port = FreePort();
  TFeedbackThread thread(ContactUrl(std::to_string(port)));
  events_.Connect(thread);
  thread.Start();
  for (const char* message : {"one", "two", "three"}) thread.Enqueue(message, "N", false, "");
  // A single failure pauses the sender with all three messages still queued.
  ASSERT_TRUE(Eventually([&] { return events_.Count("failed") == 1 && thread.Paused(); }));
  EXPECT_EQ(events_.status, TFeedbackThread::kStatusSocket);
  EXPECT_EQ(events_.code, ECONNREFUSED);
  std::this_thread::sleep_for(700ms);  // longer than one idle wait: no retry while paused
  EXPECT_EQ(events_.Count("failed"), 1);
  EXPECT_EQ(thread.QueueLength(), 3u);

  // A server now listens on the same port, and the next Enqueue takes the thread out of its pause.
  TLoopbackServer server(Answer("200 OK"), port);
  thread.Enqueue("four", "N", false, "");
  // All four requests are expected to be there by the time the first completion is reported.
  ASSERT_TRUE(Eventually([&] { return events_.Count("complete") == 1; }));
  std::vector<std::string> sent;
  for (const std::string& request : server.Requests()) sent.push_back(Base64Decode(FormFields(request)["MessageText"]));
  EXPECT_EQ(sent, (std::vector<std::string>{"one\r\n\r\n--\r\nN", "two\r\n\r\n--\r\nN", "three\r\n\r\n--\r\nN",
                                            "four\r\n\r\n--\r\nN"}));
  EXPECT_EQ(thread.QueueLength(), 0u);
  EXPECT_FALSE(thread.Paused());
}

TEST_F(FeedbackThreadTest, AnotherStatusFailsWithTheResponseAndKeepsTheMessage) {
  // The server answers every request with status 500 and the body "broken".
  TLoopbackServer server(Answer("500 Internal Server Error", "broken"));
  TFeedbackThread thread(ContactUrl(server.Port()));
  events_.Connect(thread);
  thread.Start();
  thread.Enqueue("hello", "N", false, "");
  ASSERT_TRUE(Eventually([&] { return events_.Count("failed") == 1; }));
  // An HTTP status other than OK is reported as kStatusHttp, with the status as the code and the
  // body as the response.
  EXPECT_EQ(events_.status, TFeedbackThread::kStatusHttp);
  EXPECT_EQ(events_.code, 500);
  EXPECT_EQ(events_.response, "broken");
  EXPECT_TRUE(thread.Paused());
  EXPECT_EQ(thread.QueueLength(), 1u);
}

// The server holds the first request until the test lets it go.
TEST_F(FeedbackThreadTest, CancelWhileSendingReportsCancelledAndTheNextMessageGoesOut) {
  std::atomic<bool> release{false};
  // Holds any request whose form carries the message "slow", encoded as the sender encodes it.
  TLoopbackServer server([&](int fd, const std::string& request) {
    if (request.find("MessageText=" + UrlEncode(Base64Encode("slow\r\n\r\n--\r\nN"))) != std::string::npos)
      while (!release && !server.Stopping()) std::this_thread::sleep_for(5ms);
    return Answer("200 OK")(fd, request);
  });
  TFeedbackThread thread(ContactUrl(server.Port()));
  events_.Connect(thread);
  // Replaces the recording start handler, so "start" never appears in the events. The send must go
  // on despite the exception.
  thread.OnSendStart = [](TFeedbackThread&) { throw std::runtime_error("a failing handler is ignored"); };
  thread.Start();
  thread.Enqueue("slow", "N", false, "");
  // Waits until the request has reached the server, so the cancel falls in the middle of a send.
  ASSERT_TRUE(Eventually([&] { return server.Requests().size() == 1; }));
  // The next message comes at once after the cancel, maybe before the
  // sender has seen its request end: it must still be sent.
  thread.CancelAll();
  thread.Enqueue("next", "N", false, "");
  ASSERT_TRUE(Eventually([&] { return events_.Count("failed") == 1; }));
  // A cancel is reported as a failure with kStatusFailed and kCodeCancelled.
  EXPECT_EQ(events_.status, TFeedbackThread::kStatusFailed);
  EXPECT_EQ(events_.code, TFeedbackThread::kCodeCancelled);
  // Lets the held reply go out to the request that was already cancelled.
  release = true;
  ASSERT_TRUE(Eventually([&] { return events_.Count("complete") == 1; }));
  // The last request the server saw carries the message queued after the cancel.
  EXPECT_EQ(Base64Decode(FormFields(server.Requests().back())["MessageText"]), "next\r\n\r\n--\r\nN");
  EXPECT_EQ(thread.QueueLength(), 0u);
}

// Notifications go through the poster and the sender waits for each; one
// the user-interface thread never ran does not hold up the shutdown.
TEST_F(FeedbackThreadTest, NotificationsRunWhereThePosterRunsThem) {
  TLoopbackServer server(Answer("200 OK"));
  std::mutex lock;
  std::vector<std::function<void()>> posted;
  // The poster only stores each task; the test decides when it runs.
  auto thread = std::make_unique<TFeedbackThread>(ContactUrl(server.Port()), [&](std::function<void()> task) {
    std::lock_guard<std::mutex> guard(lock);
    posted.push_back(std::move(task));
  });
  std::vector<std::thread::id> ranOn;
  thread->OnSendStart = [&](TFeedbackThread&) { ranOn.push_back(std::this_thread::get_id()); };
  // Both notifications record the thread they ran on.
  thread->OnSendComplete = thread->OnSendStart;
  thread->Start();
  thread->Enqueue("hello", "N", false, "");
  auto runPosted = [&] {
    std::lock_guard<std::mutex> guard(lock);
    // Runs the stored tasks on the test thread while holding the lock the poster takes.
    for (auto& task : posted) task();
    bool any = !posted.empty();
    posted.clear();
    return any;
  };
  auto anyPosted = [&] {
    std::lock_guard<std::mutex> guard(lock);
    return !posted.empty();
  };
  // The start notification is posted and the sender waits for it to run.
  ASSERT_TRUE(Eventually(anyPosted));  // the start, waiting for its turn
  std::this_thread::sleep_for(100ms);
  // The 100 ms wait shows that no request leaves before the start notification has run.
  EXPECT_TRUE(server.Requests().empty());  // nothing is sent before it ran
  runPosted();
  // Repeats until the completion has been posted and run.
  ASSERT_TRUE(Eventually(runPosted));  // the completion
  EXPECT_EQ(ranOn, (std::vector<std::thread::id>(2, std::this_thread::get_id())));

  thread->Enqueue("second", "N", false, "");
  ASSERT_TRUE(Eventually(anyPosted));
  // Destroys the thread while the start notification of the second message is still posted but not
  // yet run.
  thread.reset();
  runPosted();  // the abandoned start does nothing
  EXPECT_EQ(ranOn.size(), 2u);
}

class ProjectTest : public FeedbackThreadTest {
protected:
  void TearDown() override {
    // Clears the options written by the test so that proxy settings do not carry over to later
    // tests.
    Options().Clear();
    FeedbackThreadTest::TearDown();
  }
};

TEST_F(ProjectTest, ConnectionSettingsSendThroughTheProxyWithItsCredentials) {
  TLoopbackServer proxy(Answer("200 OK"));
  WriteOptionBool(Options(), keys::UseProxy, true);
  WriteOptionString(Options(), keys::ProxyHost, "127.0.0.1");
  WriteOptionString(Options(), keys::ProxyPort, proxy.Port());
  WriteOptionString(Options(), keys::ProxyUser, "user");
  // The stored password is scrambled. ApplyConnectionSettings is expected to unscramble it into
  // ProxyPass.
  WriteOptionString(Options(), keys::ProxyPass, ScrambleText("secret"));
  // The host in the URL is never contacted; every request goes to the loopback proxy.
  TProject project("http://quillon.example.org/contact", {});
  events_.Connect(project.FeedbackThread());
  project.Start();
  project.ApplyConnectionSettings();
  EXPECT_EQ(project.ProxyPass, "secret");
  project.FeedbackThread().Enqueue("via proxy", "N", false, "");
  ASSERT_TRUE(Eventually([&] { return events_.Count("complete") == 1; }));
  const std::string request = proxy.Requests().at(0);
  // A prefix check: the request line carries the absolute URL, Host has no port, and the proxy
  // credentials follow.
  EXPECT_EQ(request.rfind("POST http://quillon.example.org/contact HTTP/1.0\r\nHost: quillon.example.org\r\n"
                          "Proxy-Authorization: Basic " +
                              Base64Encode("user:secret") + "\r\n",
                          0),
            0u);

  WriteOptionBool(Options(), keys::UseProxy, false);
  project.ApplyConnectionSettings();
  // With the proxy turned off, all four proxy fields are cleared.
  EXPECT_EQ(project.ProxyHost + project.ProxyPort + project.ProxyUser + project.ProxyPass, "");
}

}  // namespace
}  // namespace qm

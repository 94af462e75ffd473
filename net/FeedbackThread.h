// The background sender of user feedback: messages are queued as prepared
// form bodies and posted one by one to the web site's contact page, so the
// editor stays usable meanwhile. After a failed send the thread pauses,
// keeping the message at the head of the queue, until the next message is
// queued. The three notifications run on the user-interface thread (through
// the poster given at creation) while the sending thread waits for them.
#pragma once

#include "diagnostics/CriticalSection.h"
#include "net/HttpClient.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace qm {

class TFeedbackThread {
public:
  // The result of one send.
  static constexpr int32_t kStatusOk = 0;        // code: the HTTP status (200)
  static constexpr int32_t kStatusHttp = 2;      // code: another HTTP status
  static constexpr int32_t kStatusSocket = 3;    // code: the socket error number
  static constexpr int32_t kStatusFailed = 100;  // code: kCodeFailed or kCodeCancelled
  static constexpr int32_t kCodeFailed = -1;
  static constexpr int32_t kCodeCancelled = -3;
  static constexpr int kTimeoutMs = 60000;

  using TNotify = std::function<void(TFeedbackThread& sender)>;
  using TNotifyFailed =
      std::function<void(TFeedbackThread& sender, int32_t status, int32_t code, const std::string& response)>;
  // Runs a task later on the user-interface thread. Without one, the
  // notifications run on the sending thread itself.
  using TPoster = std::function<void(std::function<void()> task)>;

  // url: where the forms are posted. The thread is created stopped; Start
  // runs it once the notifications are set.
  explicit TFeedbackThread(std::string url, TPoster poster = {});
  // Cancels everything, stops the thread and waits for it; queued messages
  // are lost.
  ~TFeedbackThread();
  TFeedbackThread(const TFeedbackThread&) = delete;
  TFeedbackThread& operator=(const TFeedbackThread&) = delete;

  void Start();
  // Tells the thread to stop and waits for it to end.
  void Stop();

  // Builds the form body of the message and queues it; clears paused.
  void Enqueue(const std::string& message, const std::string& senderName, bool attachDebug,
               const std::string& senderEmail);
  // Empties the queue and aborts the request in progress.
  void CancelAll();
  void SetProxy(const std::string& host, const std::string& port, const std::string& user, const std::string& password);

  // "&Action=SendComment&MessageText=...&SenderEmail=..." for one message.
  static std::string FormBody(const std::string& message, const std::string& senderName,
                              const std::string& senderEmail);

  size_t QueueLength();
  bool Paused();
  int32_t LastStatus();
  int32_t LastCode();
  std::string LastResponse();

  TNotify OnSendStart;
  TNotify OnSendComplete;
  TNotifyFailed OnSendFailed;

private:
  struct TEntry {
    uint64_t Id = 0;
    std::string Body;
    bool AttachDebug = false;
  };
  struct TProxy {
    std::string Host, Port, User, Password;
  };

  void Execute();
  // One pass of the loop; true when the next pass should follow at once.
  bool Pass();
  bool Send(const TEntry& entry, const TProxy& proxy);
  void Finish(const TEntry& entry, bool sent, const std::string& response);
  bool HeadIs(uint64_t id);
  void Wait(int milliseconds);
  void RunOnMainThread(const std::function<void()>& call);
  void SetLast(int32_t status, int32_t code, const std::string& response);

  const std::string url_;
  const TPoster poster_;
  TCriticalSection lock_{"FeedbackThread"};
  std::deque<TEntry> queue_;
  uint64_t nextId_ = 1;
  bool paused_ = false;
  TProxy proxy_;
  int32_t lastStatus_ = 0;
  int32_t lastCode_ = 0;
  std::string lastResponse_;

  THTTPClient client_{65536, 16384, -1};
  std::atomic<bool> stop_{false};
  std::mutex waitLock_;
  std::condition_variable waitWake_;
  std::thread thread_;
};

}  // namespace qm

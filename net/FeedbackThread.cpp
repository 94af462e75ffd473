/*
 * Sends queued feedback posts from one worker thread: Enqueue adds entries under lock_, and
 * Execute loops over Pass, which copies the head out, posts it with Send outside the lock, and
 * lets Finish record the outcome. Ids let Finish tell whether CancelAll removed the entry during
 * the send. Notifications go through RunOnMainThread, which blocks the worker until the poster has
 * run them. Stop sets stop_ under waitLock_ so a Wait in progress wakes at once.
 */
#include "net/FeedbackThread.h"

#include "diagnostics/ExceptionTrap.h"
#include "diagnostics/StringHelpers.h"
#include "persistence/PackDiagnostics.h"

#include <chrono>

namespace qm {

namespace {

using Guard = std::lock_guard<TCriticalSection>;

// A notification handed to the user-interface thread: the sending thread
// waits for it to run, unless the sender is stopping, in which case the task
// is abandoned and does nothing when it comes up later.
struct TPostedCall {
  std::mutex lock;
  std::condition_variable finished;
  bool running = false;
  bool done = false;
  bool abandoned = false;
};

}  // namespace

TFeedbackThread::TFeedbackThread(std::string url, TPoster poster) : url_(std::move(url)), poster_(std::move(poster)) {}

TFeedbackThread::~TFeedbackThread() {
  // Cancelling before Stop aborts a request in flight, so the join need not wait out its timeout.
  CancelAll();
  Stop();
  client_.Abort();
}

void TFeedbackThread::Start() {
  // After Stop has joined, joinable is false, so Start can run a fresh thread with stop_ cleared.
  if (thread_.joinable()) return;
  stop_ = false;
  thread_ = std::thread([this] { Execute(); });
}

void TFeedbackThread::Stop() {
  {
    std::lock_guard<std::mutex> guard(waitLock_);
    stop_ = true;
  }
  waitWake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::string TFeedbackThread::FormBody(const std::string& message, const std::string& senderName,
                                      const std::string& senderEmail) {
  // The name follows the message after a "--" line; each field is Base64-encoded and then
  // URL-encoded, since Base64's "+" and "=" carry meaning in a form body.
  const std::string text = message + "\r\n\r\n--\r\n" + senderName;
  return "&Action=SendComment&MessageText=" + UrlEncode(Base64Encode(text)) +
         "&SenderEmail=" + UrlEncode(Base64Encode(senderEmail));
}

void TFeedbackThread::Enqueue(const std::string& message, const std::string& senderName, bool attachDebug,
                              const std::string& senderEmail) {
  TEntry entry{0, FormBody(message, senderName, senderEmail), attachDebug};
  Guard guard(lock_);
  // Ids are given under the lock, so they rise in queue order and never start at 0, which Pass
  // reads as "nothing taken".
  entry.Id = nextId_++;
  queue_.push_back(std::move(entry));
  // This also resumes a queue paused by a failed send, retrying its head first.
  paused_ = false;
}

void TFeedbackThread::CancelAll() {
  {
    Guard guard(lock_);
    queue_.clear();
  }
  // An entry already being sent is no longer at the head, so Finish reports it cancelled.
  client_.Abort();
}

void TFeedbackThread::SetProxy(const std::string& host, const std::string& port, const std::string& user,
                               const std::string& password) {
  Guard guard(lock_);
  proxy_ = {host, port, user, password};
}

size_t TFeedbackThread::QueueLength() {
  Guard guard(lock_);
  return queue_.size();
}

bool TFeedbackThread::Paused() {
  Guard guard(lock_);
  return paused_;
}

int32_t TFeedbackThread::LastStatus() {
  Guard guard(lock_);
  return lastStatus_;
}

int32_t TFeedbackThread::LastCode() {
  Guard guard(lock_);
  return lastCode_;
}

std::string TFeedbackThread::LastResponse() {
  Guard guard(lock_);
  return lastResponse_;
}

void TFeedbackThread::SetLast(int32_t status, int32_t code, const std::string& response) {
  Guard guard(lock_);
  lastStatus_ = status;
  lastCode_ = code;
  lastResponse_ = response;
}

void TFeedbackThread::Wait(int milliseconds) {
  std::unique_lock<std::mutex> guard(waitLock_);
  waitWake_.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return stop_.load(); });
}

void TFeedbackThread::RunOnMainThread(const std::function<void()>& call) {
  // Once stop_ is set, no notification is posted at all.
  if (stop_) return;
  auto guarded = [call] {
    try {
      call();
    } catch (...) {
      // A failing notification must not end the sender.
    }
  };
  if (!poster_) {
    guarded();
    return;
  }
  // Shared so the posted task still sees abandoned after this frame has returned.
  auto state = std::make_shared<TPostedCall>();
  poster_([state, guarded] {
    {
      std::lock_guard<std::mutex> guard(state->lock);
      if (state->abandoned) return;
      state->running = true;
    }
    guarded();
    {
      std::lock_guard<std::mutex> guard(state->lock);
      state->done = true;
    }
    state->finished.notify_all();
  });
  std::unique_lock<std::mutex> guard(state->lock);
  // A running notification is always waited for; one not yet begun is given
  // up when the sender stops (its owner is going away).
  while (!state->done && (state->running || !stop_)) state->finished.wait_for(guard, std::chrono::milliseconds(50));
  // Set under the lock the task checks, so a task that has not begun returns without calling.
  if (!state->done) state->abandoned = true;
}

void TFeedbackThread::Execute() {
  PrepareThreadForExceptionTrap();
  while (!stop_) {
    bool again = false;
    try {
      again = Pass();
    } catch (...) {
      // A throwing pass counts as nothing to do, so the loop waits instead of spinning.
      again = false;
    }
    if (!again) Wait(500);
  }
}

bool TFeedbackThread::Pass() {
  {
    Guard guard(lock_);
    if (paused_ || queue_.empty()) return false;
  }
  // Runs before the head is copied; a cancel made from it empties the queue, and the pass below
  // reports completion.
  if (OnSendStart) RunOnMainThread([this] { OnSendStart(*this); });
  TEntry entry;
  TProxy proxy;
  {
    Guard guard(lock_);
    if (!queue_.empty()) {
      entry = queue_.front();
      proxy = proxy_;
    }
  }
  // Id 0 means the queue emptied since the first check; true makes the next pass run at once, find
  // nothing and wait.
  if (entry.Id == 0) {
    if (OnSendComplete) RunOnMainThread([this] { OnSendComplete(*this); });
    return true;
  }
  bool sent = Send(entry, proxy);
  Finish(entry, sent, sent ? client_.ResponseBody() : std::string());
  return sent;
}

bool TFeedbackThread::Send(const TEntry& entry, const TProxy& proxy) {
  const std::string debugInfo =
      "&DebugInfo=" +
      (entry.AttachDebug ? UrlEncode(PackDiagnostics(kDiagnosticTailBytes, kDiagnosticPackCapacity)) : std::string());
  client_.Reset();
  client_.UserAgent = "Quillon";
  client_.MimeType = "application/x-www-form-urlencoded";
  client_.ProxyHost = proxy.Host;
  client_.ProxyPort = proxy.Port;
  client_.ProxyUser = proxy.User;
  client_.ProxyPass = proxy.Password;
  client_.SetTimeout(kTimeoutMs);
  client_.Document.WriteString(entry.Body);
  client_.Document.WriteString(debugInfo);
  return client_.SendRequest("POST", url_);
}

bool TFeedbackThread::HeadIs(uint64_t id) { return !queue_.empty() && queue_.front().Id == id; }

// Records the result and tells the user-interface thread. Entries are known
// by their id, so a message queued after a cancel is neither taken for the
// cancelled one nor left paused behind it.
void TFeedbackThread::Finish(const TEntry& entry, bool sent, const std::string& response) {
  // For example, a 404 reply gives kStatusHttp with code 404, a socket error gives kStatusSocket
  // with its number, and any other failure gives kStatusFailed with kCodeFailed.
  int32_t status = kStatusOk;
  int32_t code = 0;
  if (sent) {
    code = client_.ResultCode();
    status = code == 200 ? kStatusOk : kStatusHttp;
  } else if (int error = client_.Sock().LastError(); error != 0) {
    status = kStatusSocket;
    code = error;
  } else {
    status = kStatusFailed;
    code = kCodeFailed;
  }
  bool queueEmpty = false;
  {
    Guard guard(lock_);
    // True when CancelAll emptied the queue during the send, even if newer messages were queued
    // since.
    const bool cancelled = !HeadIs(entry.Id);
    if (status == kStatusOk) {
      // Only this entry is popped, never a newer one queued after a cancel.
      if (!cancelled) queue_.pop_front();
      queueEmpty = queue_.empty();
    } else if (cancelled) {
      // A cancelled failure does not pause, so newer messages go out next.
      status = kStatusFailed;
      code = kCodeCancelled;
    } else {
      // The entry stays at the head and nothing is sent until Enqueue clears the pause.
      paused_ = true;
    }
  }
  SetLast(status, code, response);
  if (status == kStatusOk) {
    // Completion is reported only when this send left the queue empty.
    if (queueEmpty && OnSendComplete) RunOnMainThread([this] { OnSendComplete(*this); });
  } else if (OnSendFailed) {
    RunOnMainThread([this, status, code, response] { OnSendFailed(*this, status, code, response); });
  }
}

}  // namespace qm

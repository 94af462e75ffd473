#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace qm::test {

// Content-Length counts only when it appears inside the header block and matches case-sensitively;
// with no such field the body is empty. With Content-Length: 3 and two body bytes read, the result
// stays false until the third byte arrives.
bool RequestComplete(const std::string& bytes) {
  size_t headerEnd = bytes.find("\r\n\r\n");
  if (headerEnd == std::string::npos) return false;
  headerEnd += 4;
  const size_t field = bytes.find("Content-Length: ");
  const size_t wanted =
      field != std::string::npos && field < headerEnd ? std::strtoul(bytes.c_str() + field + 16, nullptr, 10) : 0;
  return bytes.size() >= headerEnd + wanted;
}

// getsockname reads back the port the kernel chose when port was 0; on any failure the socket is
// closed before the throw.
int ListenOnLoopback(int& port) {
  int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int reuse = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener, 8) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(listener);
    throw std::runtime_error("loopback server cannot listen");
  }
  port = ntohs(address.sin_port);
  return listener;
}

TLoopbackServer::TLoopbackServer(Handler handler, int port) : port_(port), handler_(std::move(handler)) {
  listener_ = ListenOnLoopback(port_);
  thread_ = std::thread([this] { Run(); });
}

// stop_ is set and the thread is joined before the listener is closed, so Run never polls a closed
// descriptor.
TLoopbackServer::~TLoopbackServer() {
  stop_ = true;
  thread_.join();
  close(listener_);
}

std::vector<std::string> TLoopbackServer::Requests() {
  std::lock_guard<std::mutex> guard(lock_);
  return requests_;
}

void TLoopbackServer::SendText(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t sent = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (sent <= 0) return;
    done += static_cast<size_t>(sent);
  }
}

void TLoopbackServer::Run() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++connections_;
    Serve(fd);
    close(fd);
  }
}

void TLoopbackServer::Serve(int fd) {
  std::string request;
  while (!stop_ && ReadRequest(fd, request)) {
    {
      std::lock_guard<std::mutex> guard(lock_);
      requests_.push_back(request);
    }
    if (!handler_(fd, request)) return;
  }
}

// The header block and a Content-Length body; false when the peer closed.
bool TLoopbackServer::ReadRequest(int fd, std::string& request) {
  request.clear();
  for (;;) {
    if (RequestComplete(request)) return true;
    pollfd p{fd, POLLIN, 0};
    // A wait that times out goes back to polling unless stop_ is set, so a silent peer holds the
    // thread for at most one more 20 ms wait after shutdown begins.
    if (poll(&p, 1, 20) <= 0) {
      if (stop_) return false;
      continue;
    }
    char chunk[4096];
    ssize_t got = recv(fd, chunk, sizeof chunk, 0);
    if (got <= 0) return false;
    request.append(chunk, static_cast<size_t>(got));
  }
}

}  // namespace qm::test

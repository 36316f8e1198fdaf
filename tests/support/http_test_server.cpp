/*
 * Serves canned HTTP answers over loopback from one background thread that handles a connection at
 * a time. The constructor opens the listener and starts serve(), which polls the listener and a
 * stop pipe, and hands each accepted socket to answer(). There the socket is answered and closed,
 * parked in silent_, or queued in delayed_ until sendDue() finds its time has come. Test threads
 * share routes_ with the server under routesMutex_; silent_ and delayed_ need no lock, as the
 * destructor touches them only after joining.
 */
#include "support/http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace testing_support {

namespace {

void sendAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // send() may take only part of a large body, hence the loop. MSG_NOSIGNAL turns a write to a
    // closed connection into an error return; otherwise SIGPIPE could end the test process.
    const ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client gave up, as the size tests expect
    done += static_cast<size_t>(n);
  }
}

std::string response(int status, const std::string& reason, const std::string& body,
                     const std::string& extra = "", bool withLength = true) {
  std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + extra;
  // Without a length, the client can find the end of the body only by the connection closing.
  if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return head + "Connection: close\r\n\r\n" + body;
}

}  // namespace

HttpTestServer::HttpTestServer() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which getsockname() reads back for url().
  addr.sin_port = 0;
  bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  listen(listener_, 16);
  socklen_t len = sizeof addr;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  if (pipe(stopPipe_) != 0) stopPipe_[0] = stopPipe_[1] = -1;
  // Started last, because serve() uses the listener and the pipe at once.
  thread_ = std::thread([this] { serve(); });
}

HttpTestServer::~HttpTestServer() {
  const char byte = 1;
  if (write(stopPipe_[1], &byte, 1) != 1) {
  }
  // The join must come before the closes: until then the thread may still poll or send on these
  // descriptors.
  thread_.join();
  for (int fd : silent_) close(fd);
  for (const Delayed& d : delayed_) close(d.fd);
  close(listener_);
  close(stopPipe_[0]);
  close(stopPipe_[1]);
}

std::string HttpTestServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpTestServer::route(const std::string& path, std::string body,
                           std::chrono::milliseconds delay) {
  std::lock_guard lock(routesMutex_);
  routes_[path] = {std::move(body), delay};
}

void HttpTestServer::sendDue() {
  const auto now = std::chrono::steady_clock::now();
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (it->at > now) {
      ++it;
      continue;
    }
    sendAll(it->fd, it->response);
    close(it->fd);
    it = delayed_.erase(it);
  }
}

void HttpTestServer::serve() {
  for (;;) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    // Wakes for the next delayed answer; otherwise waits for a connection or the stop.
    const int wait = delayed_.empty() ? -1 : 20;
    const int ready = poll(fds, 2, wait);
    // Runs before the ready check, since a poll that timed out is just when a delayed answer may
    // be due.
    sendDue();
    if (ready <= 0) continue;
    if (fds[1].revents) return;
    if (fds[0].revents & POLLIN) {
      const int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      // A client that neither sends its request nor reads the answer holds this thread (and
      // the test's end, which joins it) for five seconds at most.
      const timeval limit{5, 0};
      setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
      answer(fd);
    }
  }
}

void HttpTestServer::answer(int fd) {
  std::string request;
  char buf[1024];
  // Searches the whole text so far, as the blank line ending the headers can be split between two
  // reads.
  while (request.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    request.append(buf, static_cast<size_t>(n));
  }
  ++requests_;
  // For "GET /ok HTTP/1.1", start is 4 and the next space is at 7, giving "/ok". With no space at
  // all, npos + 1 wraps to 0 and the whole text becomes the path.
  const auto start = request.find(' ') + 1;
  const std::string path = request.substr(start, request.find(' ', start) - start);
  const std::string big(2u << 20, 'x');
  {
    std::lock_guard lock(routesMutex_);
    // Looked up before the built-in paths, so a route for "/ok" replaces the built-in answer.
    if (auto it = routes_.find(path); it != routes_.end()) {
      delayed_.push_back({fd, std::chrono::steady_clock::now() + it->second.delay,
                          response(200, "OK", it->second.body)});
      // A route with zero delay is already due and goes out here, without waiting for the next
      // poll.
      sendDue();
      return;
    }
  }
  if (path == "/ok")
    sendAll(fd, response(200, "OK", "hello"));
  else if (path == "/big")
    sendAll(fd, response(200, "OK", big));
  else if (path == "/big-stream")
    sendAll(fd, response(200, "OK", big, "", false));
  else if (path == "/to-file")
    sendAll(fd, response(302, "Found", "", "Location: file:///etc/passwd\r\n"));
  else if (path == "/silent") {
    silent_.push_back(fd);  // held open, never answered
    return;
  } else {
    sendAll(fd, response(404, "Not Found", "no such page"));
  }
  close(fd);
}

}  // namespace testing_support

/*
 * Answers each HTTP request through one handler, with a thread for each connection. Accept starts
 * Serve for a new connection, and Serve reads the request, notes it for TakeRequests, calls the
 * handler and sends the reply. The mutex guards the noted requests and is held while the handler
 * runs, so the handler must not call TakeRequests. Descriptors stay open until the destructor has
 * joined their threads.
 */
#include "support/http/loopback_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/system/files.h"
#include "engine/core/text.h"

namespace dusk {
namespace {

bool ReceiveMore(int connection, std::string& bytes) {
  char block[1 << 14];
  const ssize_t count = recv(connection, block, sizeof block, 0);
  if (count > 0) bytes.append(block, count);
  return count > 0;
}

void SendAll(int connection, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error, where SIGPIPE would end the
    // whole test program.
    const ssize_t count = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (count <= 0) return;
    bytes.remove_prefix(count);
  }
}

std::optional<LoopbackServer::Request> ReadRequest(int connection) {
  std::string bytes;
  while (!Contains(bytes, "\r\n\r\n")) {
    if (!ReceiveMore(connection, bytes)) return std::nullopt;
  }
  const size_t head_size = bytes.find("\r\n\r\n");
  const std::vector<std::string> lines = Split(bytes.substr(0, head_size), '\n');
  const std::vector<std::string> words = Split(lines.front(), ' ');
  if (words.size() < 2) return std::nullopt;

  LoopbackServer::Request request{words[0], words[1], {}, bytes.substr(head_size + 4)};
  for (const std::string_view line : std::span(lines).subspan(1)) {
    request.headers.emplace_back(line.substr(0, line.find(':')), Trim(line.substr(line.find(':') + 1)));
  }
  // With a Content-Length of 10 and 4 bytes received along with the head, this waits for 6 more.
  // Without that header the length counts as 0.
  while (std::ssize(request.body) < ParseLong(request.Header("Content-Length")).value_or(0)) {
    if (!ReceiveMore(connection, request.body)) return std::nullopt;
  }
  return request;
}

}  // namespace

std::string LoopbackServer::Request::Header(std::string_view name) const {
  return HttpResponse{.headers = headers}.Header(name).value_or("");
}

LoopbackServer::LoopbackServer(Callback<Reply(const Request&)> handler)
    : handler_(std::move(handler)), listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  if (bind(listener_, generic, size) != 0 || listen(listener_, SOMAXCONN) != 0 ||
      getsockname(listener_, generic, &size) != 0) {
    throw std::runtime_error("cannot listen on loopback");
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { Accept(); });
}

LoopbackServer::~LoopbackServer() {
  // The shutdown makes the blocked accept fail, which ends the acceptor. Only after its join may
  // connections_ be walked, since Accept appends to it without a lock.
  shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  close(listener_);
  for (auto& [connection, thread] : connections_) {
    shutdown(connection, SHUT_RDWR);
    thread.join();
    close(connection);
  }
}

std::string LoopbackServer::Url(std::string_view path) const { return Format("http://127.0.0.1:{0}{1}", port_, path); }

std::vector<LoopbackServer::Request> LoopbackServer::TakeRequests() {
  const std::lock_guard lock(mutex_);
  return std::exchange(requests_, {});
}

void LoopbackServer::Accept() {
  for (int connection; (connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
    connections_.emplace_back(connection, [this, connection] { Serve(connection); });
  }
}

void LoopbackServer::Serve(int connection) {
  const ScopeExit hang_up([&] { shutdown(connection, SHUT_RDWR); });
  const std::optional<Request> request = ReadRequest(connection);
  if (!request) return;
  std::unique_lock lock(mutex_);
  // The lock also keeps the reference to the new entry valid, as an append from another thread
  // could move the vector's contents.
  const Reply reply = handler_(requests_.emplace_back(*request));
  lock.unlock();

  std::string head =
      Format("HTTP/1.1 {0} Status\r\nConnection: close\r\nContent-Length: {1}\r\n", reply.status, reply.body.size());
  for (const auto& [name, value] : reply.headers) head += Format("{0}: {1}\r\n", name, value);
  SendAll(connection, head + "\r\n");
  // The head has announced the full size, so a body of 10 bytes with cut_after 4 arrives 6 bytes
  // short.
  if (request->method != "HEAD") SendAll(connection, std::string_view(reply.body).substr(0, reply.cut_after));
  // Waits until the client hangs up or the destructor shuts the connection down.
  for (std::string ignored; reply.stall && ReceiveMore(connection, ignored);) ignored.clear();
}

LoopbackServer::Reply LoopbackServer::Bytes(const Request& request, const std::string& bytes) {
  // Trim leaves the 3 of "bytes=3-". For 10 bytes the reply is then 206 with "bytes 3-9/10", while
  // a start of 10 gets 416.
  const auto from = ParseLong(Trim(request.Header("Range"), "bytes=-"));
  if (!from) return {.body = bytes};
  if (*from >= std::ssize(bytes)) return {.status = 416};
  return {206,
          bytes.substr(*from),
          {{"Content-Range", Format("bytes {0}-{1}/{2}", *from, bytes.size() - 1, bytes.size())}}};
}

LoopbackServer::Reply LoopbackServer::File(const Request& request, const std::string& folder) {
  const auto bytes = ReadFile(PathInside(folder, request.path.substr(1)).value_or(""));
  return bytes ? Bytes(request, *bytes) : Reply{404, "There is no such file."};
}

}  // namespace dusk

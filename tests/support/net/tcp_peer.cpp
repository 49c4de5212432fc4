/*
 * Plays the server's side of one connection at a time, on a port that the kernel picks. The
 * listener does not block, but accepted connections do, with a time limit whose error Checked
 * turns into an exception. Clients can connect before TryAccept is called, since the kernel queues
 * them.
 */
#include "support/net/tcp_peer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace dusk {
namespace {

ssize_t Checked(ssize_t result) {
  if (result < 0) throw std::system_error(errno, std::generic_category(), "the peer's socket failed");
  return result;
}

// The option's size is that of T, so the value must have the type the kernel expects: int, timeval
// or linger here.
template <class T>
void SetOption(int socket, int level, int option, T value) {
  Checked(setsockopt(socket, level, option, &value, sizeof value));
}

}  // namespace

TcpPeer::TcpPeer() : listener_(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  Checked(bind(listener_, reinterpret_cast<sockaddr*>(&address), size));
  Checked(listen(listener_, SOMAXCONN));
  Checked(getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size));
  port_ = ntohs(address.sin_port);
}

TcpPeer::~TcpPeer() {
  Close();
  StopListening();
}

bool TcpPeer::TryAccept() {
  const int next = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (next < 0) return false;
  // The old connection goes only now, so a call that finds none waiting leaves it open.
  Close();
  connection_ = next;
  SetOption(connection_, IPPROTO_TCP, TCP_NODELAY, 1);
  for (const int option : {SO_RCVTIMEO, SO_SNDTIMEO}) SetOption(connection_, SOL_SOCKET, option, timeval{.tv_sec = 20});
  return true;
}

void TcpPeer::StopListening() {
  if (listener_ >= 0) close(std::exchange(listener_, -1));
}

void TcpPeer::Send(std::string_view bytes) {
  while (!bytes.empty()) bytes.remove_prefix(Checked(send(connection_, bytes.data(), bytes.size(), MSG_NOSIGNAL)));
}

std::string TcpPeer::Read(size_t count) {
  std::string bytes(count, '\0');
  bytes.resize(Checked(recv(connection_, bytes.data(), count, MSG_WAITALL)));
  return bytes;
}

std::optional<std::string> TcpPeer::TryRead(size_t count) {
  std::string bytes(count, '\0');
  // Peeking leaves the bytes queued: with 3 of 5 arrived the answer is empty, and the 3 stay for a
  // later call.
  const ssize_t held = recv(connection_, bytes.data(), count, MSG_PEEK | MSG_DONTWAIT);
  if (held < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return std::nullopt;
  if (static_cast<size_t>(Checked(held)) < count) return std::nullopt;
  return Read(count);
}

void TcpPeer::Close() {
  if (connection_ >= 0) close(std::exchange(connection_, -1));
}

void TcpPeer::Reset() {
  // A linger time of 0 makes close send a reset and drop unsent data.
  SetOption(connection_, SOL_SOCKET, SO_LINGER, linger{.l_onoff = 1, .l_linger = 0});
  Close();
}

}  // namespace dusk

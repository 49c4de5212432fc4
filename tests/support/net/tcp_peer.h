#pragma once
// The server's end of a TCP connection on a free loopback port, steered step by step by the test.

#include <optional>
#include <string>
#include <string_view>

namespace dusk {

/// Whatever waits gives up, and throws, after 20 s.
class TcpPeer {
 public:
  TcpPeer();
  TcpPeer(const TcpPeer&) = delete;
  TcpPeer& operator=(const TcpPeer&) = delete;
  ~TcpPeer();

  int Port() const { return port_; }
  /// Takes the next connection in place of the present one; false when none is waiting.
  bool TryAccept();
  /// From here on the port refuses connections.
  void StopListening();

  void Send(std::string_view bytes);
  /// Fewer only when the other end has closed.
  std::string Read(size_t count);
  /// That many bytes when they have all arrived, without waiting for them.
  std::optional<std::string> TryRead(size_t count);
  void Close();
  /// Closes with a reset instead of a goodbye.
  void Reset();

 private:
  int listener_;
  int connection_ = -1;
  int port_ = 0;
};

}  // namespace dusk

#pragma once
// A small HTTP server on a free loopback port, which can also misbehave.

#include <mutex>
#include <thread>

#include "engine/core/callback.h"
#include "engine/web/http.h"

namespace dusk {

class LoopbackServer {
 public:
  struct Request {
    std::string method;
    /// With its leading "/".
    std::string path;
    HttpHeaders headers;
    std::string body;

    /// Empty when it was not sent.
    std::string Header(std::string_view name) const;
  };

  struct Reply {
    int status = 200;
    std::string body;
    HttpHeaders headers;
    /// Announces the whole body, but sends only so many bytes of it.
    size_t cut_after = std::string::npos;
    /// After the cut it keeps silent instead of closing.
    bool stall = false;
  };

  /// `handler` runs on the server's threads, one call at a time.
  explicit LoopbackServer(Callback<Reply(const Request&)> handler);
  ~LoopbackServer();

  /// "http://127.0.0.1:port", and `path` after it.
  std::string Url(std::string_view path = "") const;
  /// Those received since the last call.
  std::vector<Request> TakeRequests();

  /// These two honour "Range: bytes=N-".
  static Reply Bytes(const Request& request, const std::string& bytes);
  static Reply File(const Request& request, const std::string& folder);

 private:
  void Accept();
  void Serve(int connection);

  Callback<Reply(const Request&)> handler_;
  int listener_;
  int port_ = 0;
  std::mutex mutex_;
  std::vector<Request> requests_;
  /// Closed only at the end, so that no descriptor is reused under a thread.
  std::vector<std::pair<int, std::thread>> connections_;
  std::thread acceptor_;
};

}  // namespace dusk

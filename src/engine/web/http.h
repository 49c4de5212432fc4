#pragma once
// HTTP as plain values, carried out on one worker thread. Only http and https are spoken, on redirects too, and
// certificates are verified. Game code uses this through `WebRequest`.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dusk {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  /// Replaces a header of the same name, in any case. Throws for a malformed name, and for CR, LF or NUL in the value.
  void SetHeader(std::string name, std::string value);

  std::string url;
  std::string method = "GET";
  HttpHeaders headers;
  /// Not sent with GET and HEAD.
  std::string body;
  /// Real seconds for the whole transfer, and for a stretch without any byte; 0 or less is no limit.
  double timeout = 0;
  double stall_timeout = 0;

  /// When set, the body streams into this file instead of memory. It is left alone until a 2xx answer arrives.
  std::string file;
  /// Asks for "bytes=N-". A 206 answer is written from that offset; any other success replaces the file.
  std::optional<int64_t> resume_from;
  /// A longer body fails the transfer. By default 64 MiB in memory, and any length in a file.
  std::optional<int64_t> max_bytes;
};

enum class HttpResult {
  Success,
  ConnectionError,      ///< Also a time-out, an abort and a request that was refused unsent.
  ProtocolError,        ///< A status of 400 or more.
  DataProcessingError,  ///< The body was too long, or could not be written.
};

struct HttpResponse {
  /// By name in any case.
  std::optional<std::string> Header(std::string_view name) const;

  HttpResult result = HttpResult::Success;
  /// Empty on success; "Request timeout", "Request aborted", a status line such as "HTTP/1.1 404 Not Found", ...
  std::string error;
  int status = 0;
  /// Of the last answer, after redirects.
  HttpHeaders headers;
  std::string body;
};

/// One request on its way. Any thread may use it.
class HttpTransfer {
 public:
  virtual ~HttpTransfer() = default;

  /// Once true, the file is closed.
  virtual bool IsDone() const = 0;
  /// Blocks until done.
  virtual const HttpResponse& Wait() const = 0;
  /// Bytes of the body so far, and in all: -1 until the server has said.
  virtual int64_t ReceivedBytes() const = 0;
  virtual int64_t ExpectedBytes() const = 0;
  /// Where the body starts in the file: the offset asked for, or 0 once the server has sent the whole instead.
  virtual int64_t ResumedBytes() const = 0;
  /// It is done when this returns, and writes nothing more.
  virtual void Abort() = 0;
};

class HttpClient {
 public:
  HttpClient();
  /// Aborts what is still running.
  ~HttpClient();

  /// Never throws for a bad request: its transfer fails.
  std::shared_ptr<HttpTransfer> Send(HttpRequest request);
  /// Further requests wait for a free connection; 0, as at start, is no limit.
  void SetConnectionsPerServer(int count);

 private:
  class Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace dusk

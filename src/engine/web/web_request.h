#pragma once
// An HTTP request as the main thread sees it, and forms to post with one.
//
//   const Ref<WebRequest> request = WebRequest::Send({.url = url, .timeout = 15});
//   co_yield request;
//   if (request->Succeeded()) Use(request->Response().body);

#include "engine/core/operation.h"
#include "engine/web/http.h"

namespace dusk {

/// It runs to its end, held or not, and finishes in the load phase of a later frame. `Error` is the response's.
class WebRequest final : public Operation {
 public:
  static Ref<WebRequest> Send(HttpRequest request);
  /// Blocks the main thread until the answer is there: give it a time-out.
  static HttpResponse SendAndWait(HttpRequest request);
  static void SetConnectionsPerServer(int count);

  /// Throws until done.
  const HttpResponse& Response() const;
  /// Of this request alone, whatever offset it resumed from.
  int64_t DownloadedBytes() const { return transfer_->ReceivedBytes(); }
  int64_t ResumedBytes() const { return transfer_->ResumedBytes(); }
  /// Finishes it now, with its file closed: as "Request aborted", unless the answer was complete.
  void Abort();

 private:
  friend class RunningRequests;
  explicit WebRequest(std::shared_ptr<HttpTransfer> transfer) : transfer_(std::move(transfer)) {}

  void Poll();

  std::shared_ptr<HttpTransfer> transfer_;
};

/// URL-encoded while it has only texts, and multipart once it has a file.
class WebForm {
 public:
  void AddField(std::string name, std::string value);
  /// Without a file name it is the field's name and ".dat".
  void AddBinaryData(std::string name, std::string bytes, std::string file_name = {});
  /// Sets the request's body and its "Content-Type".
  void WriteTo(HttpRequest& request) const;

 private:
  struct Field {
    std::string name;
    std::string value;
    std::optional<std::string> file_name;
  };

  std::string Multipart(const std::string& boundary) const;

  std::vector<Field> fields_;
};

/// Percent-encodes all but letters, digits and "-._~".
std::string EscapeUrl(std::string_view text);

}  // namespace dusk

#pragma once
// Single HTTP requests and uploads that end in one callback. Each handler is used once. Started, it runs on the
// application object until it ends, whether it is held or not; a restart aborts it without a callback.

#include "engine/core/routine.h"
#include "engine/web/web_request.h"

namespace dusk::net {

/// The text is the response, or the error.
using HttpCallback = Callback<void(bool success, const std::string& text)>;

class HttpRequestHandler final : public Object {
 public:
  /// GET, POST or HEAD, in any case. A HEAD answers with the length of the resource.
  HttpRequestHandler(std::string url, const std::string& method, HttpCallback callback);

  void SetPostJson(std::string json_data);
  /// Throws for a malformed name, and for CR or LF in the value.
  void SetHeader(std::string head_key, std::string head_value);
  void Start();

  /// A zlib stream as text; "" when it does not decompress.
  static std::string DecompressBufferToString(const std::string& buffer);

  /// In seconds.
  int time_out = 15;
  /// The response is Base64 of gzip, and the callback gets what that holds.
  bool is_decompress_text = false;

 private:
  Routine Run();
  std::pair<bool, std::string> Outcome(const HttpResponse& response) const;
  std::pair<bool, std::string> Failure(const std::string& error) const;

  std::string url_;
  std::string http_method_;
  /// None for an unknown method, and once it is sent.
  std::optional<HttpRequest> request_;
  HttpCallback call_back_;
};

struct UploadArgs {
  std::string ToJson() const;

  int64_t player_id = 0;
  std::optional<std::string> image;
  std::optional<std::string> token;
  int32_t image_type = 0;
};

/// Posts a form or, in its place, a player's picture as JSON.
class UploadHandler final : public Object {
 public:
  UploadHandler(std::string url, HttpCallback callback) : url_(std::move(url)), call_back_(std::move(callback)) {}

  void SetPostJson(int64_t player_id, std::optional<std::string> token, std::optional<std::string> image,
                   int32_t image_type);
  void AddForm(std::string key, std::string bytes, std::optional<std::string> file_name);
  void AddForm(std::string key, int32_t number);
  void AddForm(std::string key, std::string text);
  void Start();

 private:
  Routine Run();

  std::string url_;
  HttpCallback call_back_;
  WebForm form_;
  std::optional<std::string> json_;
  bool is_sent_ = false;
};

}  // namespace dusk::net

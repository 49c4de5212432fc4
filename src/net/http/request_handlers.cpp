#include "net/http/request_handlers.h"

#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "engine/container/framework.h"
#include "engine/core/system/codec.h"
#include "engine/core/text.h"

namespace dusk::net {
namespace {

using app::FileUtils;
using app::TessalLogger;

constexpr std::string_view kNoRequest = "EngineWebRequest 为空";
constexpr double kUploadSeconds = 60;

void SetJsonBody(HttpRequest& request, std::string json) {
  request.body = std::move(json);
  request.SetHeader("Content-Type", "application/json;charset=utf-8");
}

}  // namespace

HttpRequestHandler::HttpRequestHandler(std::string url, const std::string& method, HttpCallback callback)
    : url_(std::move(url)), http_method_(ToUpper(method)) {
  if (method.empty()) TessalLogger::LogError("创建HTTP没有传入Method");
  if (http_method_ != "GET" && http_method_ != "POST" && http_method_ != "HEAD") return;
  call_back_ = std::move(callback);
  request_ = HttpRequest{.url = url_, .method = http_method_};
  if (http_method_ == "POST") WebForm().WriteTo(*request_);
}

void HttpRequestHandler::SetPostJson(std::string json_data) {
  if (request_) SetJsonBody(*request_, std::move(json_data));
}

void HttpRequestHandler::SetHeader(std::string head_key, std::string head_value) {
  if (request_) request_->SetHeader(std::move(head_key), std::move(head_value));
}

void HttpRequestHandler::Start() { Framework::Instance()->StartRoutine(Run()); }

Routine HttpRequestHandler::Run() {
  std::optional<HttpRequest> request = std::exchange(request_, std::nullopt);
  if (!request) co_return TessalLogger::LogError(kNoRequest);
  request->timeout = time_out;
  const HttpCallback callback = std::exchange(call_back_, {});
  const Ref<WebRequest> sent = WebRequest::Send(std::move(*request));
  const ScopeExit release([&] { sent->Abort(); });
  co_yield sent;
  const auto [success, text] = sent->Succeeded() ? Outcome(sent->Response()) : Failure(sent->Error());
  callback(success, text);
}

std::pair<bool, std::string> HttpRequestHandler::Outcome(const HttpResponse& response) const {
  if (http_method_ == "HEAD") {
    const std::optional<int32_t> length = ParseInt(response.Header("Content-Length").value_or(""));
    return {length.has_value(), length ? ToText(*length) : ""};
  }
  const std::string& body = response.body;
  TessalLogger::Log(Format("请求的url是 {0}  请求的数据长度是 {1} 请求的内容是 {2}", url_, body.size(), body));
  try {
    return {true, is_decompress_text ? FileUtils::GZipDecompressString(body) : body};
  } catch (const CodecError& error) {
    return Failure(error.what());
  }
}

std::pair<bool, std::string> HttpRequestHandler::Failure(const std::string& error) const {
  TessalLogger::LogError(Format("请求失败 {0} {1}", error, url_));
  return {false, error};
}

std::string HttpRequestHandler::DecompressBufferToString(const std::string& buffer) {
  TessalLogger::Log(Format("原始数据的长度是{0}", buffer.size()));
  std::string text;
  try {
    text = Inflate(Compression::Zlib, buffer, FileUtils::TextLimit());
  } catch (const CodecError& error) {
    TessalLogger::LogError(error.what());
  }
  TessalLogger::Log(Format("解压之后的长度是{0}", text.size()));
  TessalLogger::Log("解压之后的内容是" + text);
  return text;
}

std::string UploadArgs::ToJson() const {
  const auto encoded = [](const std::optional<std::string>& bytes) {
    return bytes ? "\"" + ToBase64(*bytes) + "\"" : "null";
  };
  return Format(R"({{"PlayerId":{0},"Image":{1},"Token":{2},"ImageType":{3}}})", player_id, encoded(image),
                encoded(token), image_type);
}

void UploadHandler::SetPostJson(int64_t player_id, std::optional<std::string> token, std::optional<std::string> image,
                                int32_t image_type) {
  json_ = UploadArgs{player_id, std::move(image), std::move(token), image_type}.ToJson();
}

void UploadHandler::AddForm(std::string key, std::string bytes, std::optional<std::string> file_name) {
  form_.AddBinaryData(std::move(key), std::move(bytes), std::move(file_name).value_or(""));
}

void UploadHandler::AddForm(std::string key, int32_t number) { form_.AddField(std::move(key), ToText(number)); }

void UploadHandler::AddForm(std::string key, std::string text) { form_.AddField(std::move(key), std::move(text)); }

void UploadHandler::Start() { Framework::Instance()->StartRoutine(Run()); }

Routine UploadHandler::Run() {
  if (std::exchange(is_sent_, true)) co_return TessalLogger::LogError(kNoRequest);
  HttpRequest request{.url = url_, .method = "POST", .timeout = kUploadSeconds};
  json_ ? SetJsonBody(request, std::move(*json_)) : form_.WriteTo(request);
  const HttpCallback callback = std::exchange(call_back_, {});
  const Ref<WebRequest> sent = WebRequest::Send(std::move(request));
  const ScopeExit release([&] { sent->Abort(); });
  co_yield sent;
  if (sent->Succeeded()) co_return callback(true, sent->Response().body);
  TessalLogger::LogError(Format("上传失败 {0} {1}", sent->Error(), url_));
  callback(false, sent->Error());
}

}  // namespace dusk::net

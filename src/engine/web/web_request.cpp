/*
 * Ties the transfers of a worker thread to operations on the main thread, and turns form fields
 * into request bodies. `Send` hands the request to the world's one client and lists the new
 * operation in `RunningRequests`, whose load-phase poll copies progress over and finishes what is
 * done. When the world closes, the remaining requests are aborted and abandoned. `SendAndWait`
 * shares that client but never enters the list.
 */
#include "engine/web/web_request.h"

#include <algorithm>

#include "engine/core/system/codec.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"

namespace dusk {

class RunningRequests final : public Object {
 public:
  RunningRequests() {
    World::Current().On(World::Phase::Load).Add(*this, &RunningRequests::PollAll);
    World::Current().on_closing.Add(*this, &RunningRequests::AbandonAll);
  }

  HttpClient client;
  std::vector<Ref<WebRequest>> requests;

 private:
  // New requests may be appended while one is polled, and the vector may move; indexing up to a
  // count taken beforehand copes with both. Those added wait for the next poll.
  void PollAll() {
    for (size_t i = 0, count = requests.size(); i < count; ++i) requests[i]->Poll();
    std::erase_if(requests, [](const Ref<WebRequest>& request) { return request->IsDone(); });
  }

  void AbandonAll() {
    // The list is emptied before the walk, so nothing run by an abandoned request can change what
    // is being walked.
    for (const Ref<WebRequest>& request : std::exchange(requests, {})) {
      request->transfer_->Abort();
      request->Abandon("Request aborted");
    }
  }
};

Ref<WebRequest> WebRequest::Send(HttpRequest request) {
  auto& running = WorldLocal<RunningRequests>();
  return running.requests.emplace_back(new WebRequest(running.client.Send(std::move(request))));
}

HttpResponse WebRequest::SendAndWait(HttpRequest request) {
  return WorldLocal<RunningRequests>().client.Send(std::move(request))->Wait();
}

void WebRequest::SetConnectionsPerServer(int count) {
  WorldLocal<RunningRequests>().client.SetConnectionsPerServer(count);
}

const HttpResponse& WebRequest::Response() const {
  if (!transfer_->IsDone()) throw std::logic_error("the request is not done");
  return transfer_->Wait();
}

// The transfer is done once its `Abort` returns, so `Poll` takes its finishing branch at once
// instead of waiting for the next frame.
void WebRequest::Abort() {
  transfer_->Abort();
  Poll();
}

void WebRequest::Poll() {
  if (transfer_->IsDone()) return Finish(Response().error);
  // The length is -1 while unknown and 0 for an empty body; neither may be divided by. 300 of 1200
  // bytes give 0.25.
  const int64_t expected = transfer_->ExpectedBytes();
  if (expected > 0) SetProgress(std::min(1.0f, static_cast<float>(DownloadedBytes()) / static_cast<float>(expected)));
}

namespace {

std::string Quoted(std::string_view name) {
  // A quote or line break would end the quoted name early and spill into the part's headers: a"b
  // is written as a%22b.
  return "\"" + Replace(Replace(Replace(name, "\"", "%22"), "\r", "%0D"), "\n", "%0A") + "\"";
}

std::string_view ContentTypeOf(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG")) return "image/png";
  return bytes.starts_with("\xFF\xD8\xFF") ? "image/jpeg" : "application/octet-stream";
}

}  // namespace

void WebForm::AddField(std::string name, std::string value) {
  // The empty last member marks a text field; `WriteTo` looks for a file name to choose the
  // format.
  fields_.push_back({std::move(name), std::move(value), {}});
}

void WebForm::AddBinaryData(std::string name, std::string bytes, std::string file_name) {
  if (file_name.empty()) file_name = name + ".dat";
  fields_.push_back({std::move(name), std::move(bytes), std::move(file_name)});
}

void WebForm::WriteTo(HttpRequest& request) const {
  if (std::ranges::any_of(fields_, [](const Field& field) { return field.file_name.has_value(); })) {
    // A hash of the content cannot be found in the content.
    const std::string boundary = ToHex(Hash(HashKind::Sha256, Multipart("")));
    // The boundary hashes a first layout of the same fields, so equal forms give equal bodies.
    request.body = Multipart(boundary);
    return request.SetHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
  }
  std::vector<std::string> pairs;
  // Escaping both sides keeps an "&" or "=" inside a value from splitting the pair.
  for (const Field& field : fields_) pairs.push_back(EscapeUrl(field.name) + "=" + EscapeUrl(field.value));
  request.body = Join(pairs, "&");
  request.SetHeader("Content-Type", "application/x-www-form-urlencoded");
}

std::string WebForm::Multipart(const std::string& boundary) const {
  std::string body;
  for (const Field& field : fields_) {
    // The line is left open, for a file part still adds its name to it; the blank line below ends
    // the headers of both kinds.
    body += Format("--{0}\r\nContent-Disposition: form-data; name={1}", boundary, Quoted(field.name));
    if (field.file_name) {
      body += Format("; filename={0}\r\nContent-Type: {1}", Quoted(*field.file_name), ContentTypeOf(field.value));
    }
    body.append("\r\n\r\n").append(field.value).append("\r\n");
  }
  return body + "--" + boundary + "--\r\n";
}

std::string EscapeUrl(std::string_view text) {
  const auto kept = [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
  };
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  // One pass to size the result and one to fill it: a form may carry tens of megabytes.
  const size_t escapes = static_cast<size_t>(std::ranges::count_if(text, [&](char c) { return !kept(c); }));
  std::string escaped;
  // An escaped byte grows from one character to three: "a b" needs 3 + 2 = 5, for "a%20b".
  escaped.reserve(text.size() + 2 * escapes);
  for (const char c : text) {
    // A plain char may be negative, and its shifted value would then index before the digits. As
    // unsigned, 0xE9 gives digits 14 and 9, "%E9".
    const auto byte = static_cast<unsigned char>(c);
    if (kept(byte)) {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kDigits[byte >> 4];
      escaped += kDigits[byte & 0xF];
    }
  }
  return escaped;
}

}  // namespace dusk

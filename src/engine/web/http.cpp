/*
 * Sends HTTP requests through libcurl on one worker thread per client. Send checks a request,
 * wraps it in a Transfer and queues it; the worker gives it a curl handle, drives all running
 * transfers together and frees the handle once the transfer is done. Callers share the Transfer
 * with the worker: they poll its atomic counters, wait for the response or abort. The first
 * outcome to be recorded is final, and only the worker touches the easy handles. Queued and
 * running transfers are failed when the client is destroyed, so no caller waits forever.
 */
#include "engine/web/http.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/core/text.h"
#include "engine/core/types/refusal.h"

namespace dusk {
namespace {

// 64 MiB, the limit for a body kept in memory when the request sets none.
constexpr int64_t kMostBytesInMemory = int64_t{64} << 20;
constexpr long kReceiveBufferSize = 256 << 10;
constexpr long kMostRedirects = 32;
constexpr int kPartialContent = 206;

// Space, control characters and bytes beyond ASCII are out. So are the colon, which ends a
// header's name, and the semicolon, which curl reads as the mark of an empty header.
bool IsToken(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c > ' ' && c < 127 && c != ':' && c != ';'; });
}

bool IsHeader(std::string_view name, std::string_view value) {
  // The length of 3 is needed for the zero byte to count. A line break would begin another header,
  // and a zero byte would cut the text that curl is given.
  return IsToken(name) && value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

/// Empty for a request that may be sent.
std::string Refusal(const HttpRequest& request) {
  const std::string url = ToLower(request.url);
  if (!url.starts_with("http://") && !url.starts_with("https://")) return "Unsupported protocol";
  // curl gets the URL as a C string, which would end at a zero byte.
  if (url.find('\0') != std::string::npos) return "Malformed URL";
  if (!IsToken(request.method)) return "Malformed method";
  const auto is_sound = [](const auto& header) { return IsHeader(header.first, header.second); };
  return std::ranges::all_of(request.headers, is_sound) ? "" : "Malformed header";
}

// Zero, negative and NaN give 0, which sets no limit of our own. Anything above is at least 1, so
// 0.0004 seconds does not turn into 0, and at most 2e9, which fits a 32-bit long.
long Milliseconds(double seconds) { return seconds > 0 ? static_cast<long>(std::clamp(seconds * 1000, 1.0, 2e9)) : 0; }

/// The worker alone touches the library's handles. The response and the file are guarded by the mutex.
class Transfer final : public HttpTransfer {
 public:
  Transfer(HttpRequest request, std::weak_ptr<CURLM> multi) : request_(std::move(request)), multi_(std::move(multi)) {}

  bool IsDone() const override { return done_; }
  int64_t ReceivedBytes() const override { return received_; }
  int64_t ExpectedBytes() const override { return expected_; }
  int64_t ResumedBytes() const override { return resumed_; }

  // The reference may be read without the lock, because nothing changes the response after done_
  // is set.
  const HttpResponse& Wait() const override {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return IsDone(); });
    return response_;
  }

  // Ends the transfer for the caller at once, then wakes the worker to free the handle. If the
  // client is gone, there is nothing to wake.
  void Abort() override {
    Fail("Request aborted");
    if (const auto multi = multi_.lock()) curl_multi_wakeup(multi.get());
  }

  // Takes the mutex, so code that already holds it must call End instead.
  void Fail(std::string error) {
    const std::lock_guard lock(mutex_);
    End(HttpResult::ConnectionError, std::move(error));
  }

  CURL* Handle() const { return easy_.get(); }

  void Open() {
    easy_.reset(curl_easy_init());
    Set(CURLOPT_URL, request_.url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kMostRedirects);
    Set(CURLOPT_SSL_VERIFYPEER, 1L);
    Set(CURLOPT_SSL_VERIFYHOST, 2L);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_BUFFERSIZE, kReceiveBufferSize);
    Set(CURLOPT_TIMEOUT_MS, Milliseconds(request_.timeout));
    Set(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request_.stall_timeout));
    Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Whole seconds, rounded up: 1500 ms becomes 2, while 0 stays 0 and leaves the check off.
    Set(CURLOPT_LOW_SPEED_TIME, (Milliseconds(request_.stall_timeout) + 999) / 1000);
    if (request_.resume_from) Set(CURLOPT_RANGE, Format("{0}-", *request_.resume_from).c_str());
    SetMethod();
    SetHeaders();
    SetCallbacks();
  }

  // Does nothing after an abort. A status of 400 or more still keeps the body received in memory;
  // a download to a file needs a status from 200 to 299.
  void Complete(CURLcode code) {
    const std::lock_guard lock(mutex_);
    if (done_) return;
    if (code == CURLE_OPERATION_TIMEDOUT) return End(HttpResult::ConnectionError, "Request timeout");
    if (code != CURLE_OK) return End(HttpResult::ConnectionError, curl_easy_strerror(code));
    if (response_.status >= 400 || (ToFile() && !IsSuccessStatus()))
      return End(HttpResult::ProtocolError, status_line_);
    // A response without a body never reached TakeBody, so the file is created, or cut, here.
    if (ToFile() && !OpenFile()) return;
    // Buffered bytes may be written only on closing, so a full disk can show up as late as this.
    if (file_ && std::fclose(file_.release()) != 0) return FailWriting();
    End(HttpResult::Success, {});
  }

  // The easy handle refers to the header list, so it goes first.
  void Close() {
    easy_.reset();
    header_list_.reset();
  }

 private:
  // The option call is variadic and converts nothing: numbers must arrive as long or curl_off_t,
  // exactly as the option expects.
  template <class T>
  void Set(CURLoption option, T value) {
    curl_easy_setopt(easy_.get(), option, value);
  }

  void SetMethod() {
    if (request_.method == "GET") return;
    if (request_.method == "HEAD") return Set(CURLOPT_NOBODY, 1L);
    // The explicit size lets a body contain zero bytes. curl does not copy the body, which is why
    // request_ is constant and lives as long as the transfer.
    Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
    Set(CURLOPT_POSTFIELDS, request_.body.data());
    if (request_.method != "POST") Set(CURLOPT_CUSTOMREQUEST, request_.method.c_str());
  }

  void SetHeaders() {
    // Without this a large upload first waits for a "100 Continue" that many servers never send.
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : request_.headers) {
      // "Name;" is curl's form for a header with an empty value; "Name:" would remove the header.
      list = curl_slist_append(list, (value.empty() ? name + ";" : name + ": " + value).c_str());
    }
    header_list_.reset(list);
    Set(CURLOPT_HTTPHEADER, list);
  }

  // curl passes 1 as the first size, so the second is the byte count. Any other return value makes
  // curl stop, which is how an abort or a refused piece ends the connection.
  template <bool (Transfer::*Take)(std::string_view)>
  static size_t Receive(char* data, size_t, size_t size, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::lock_guard lock(transfer.mutex_);
    return !transfer.done_ && (transfer.*Take)({data, size}) ? size : CURL_WRITEFUNC_ERROR;
  }

  static int Progress(void* self, curl_off_t expected, curl_off_t, curl_off_t, curl_off_t) {
    // curl reports 0 while the length is unknown, and expected_ then stays at -1.
    if (expected > 0) static_cast<Transfer*>(self)->expected_ = expected;
    return 0;
  }

  void SetCallbacks() {
    Set(CURLOPT_HEADERFUNCTION, &Receive<&Transfer::TakeHeader>);
    Set(CURLOPT_WRITEFUNCTION, &Receive<&Transfer::TakeBody>);
    Set(CURLOPT_XFERINFOFUNCTION, &Progress);
    Set(CURLOPT_NOPROGRESS, 0L);
    for (const CURLoption option : {CURLOPT_HEADERDATA, CURLOPT_WRITEDATA, CURLOPT_XFERINFODATA}) Set(option, this);
  }

  bool TakeHeader(std::string_view line) {
    constexpr size_t kMostHeaders = 1000;
    // Each response in a chain of redirects begins with such a line, so only the headers of the
    // last remain. "HTTP/1.1 404 Not Found" gives 404.
    if (line.starts_with("HTTP/")) {
      status_line_ = Trim(line);
      const std::vector<std::string> words = Split(status_line_, ' ');
      response_.status = words.size() > 1 ? ParseInt(words[1]).value_or(0) : 0;
      response_.headers.clear();
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
      response_.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
    }
    return response_.headers.size() <= kMostHeaders;
  }

  // Runs under the mutex. The limit is compared with what is left, as adding to received_ could
  // overflow: with 100 allowed and 90 received, a piece of 11 is refused.
  bool TakeBody(std::string_view bytes) {
    if (ToFile() && !IsSuccessStatus()) {
      End(HttpResult::ProtocolError, status_line_);
    } else if (std::ssize(bytes) > request_.max_bytes.value_or(ToFile() ? INT64_MAX : kMostBytesInMemory) - received_) {
      End(HttpResult::DataProcessingError, "The response is too large");
    } else if (!ToFile()) {
      response_.body += bytes;
    } else if (OpenFile() && std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
      FailWriting();
    }
    if (!done_) received_ += std::ssize(bytes);
    return !done_;
  }

  /// Ends the transfer when it cannot.
  bool OpenFile() {
    if (file_) return true;
    const bool is_partial = response_.status == kPartialContent;
    // Resuming at 500, a 206 for "bytes 500-" keeps the first 500 bytes and appends. A 200 carries
    // the whole content, so the offset is 0 and the old bytes are cut away.
    const int64_t offset = is_partial ? request_.resume_from.value_or(0) : 0;
    if (is_partial && !response_.Header("Content-Range").value_or("").starts_with(Format("bytes {0}-", offset))) {
      End(HttpResult::DataProcessingError, "The server sent another range");
      return false;
    }
    resumed_ = offset;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(request_.file).parent_path(), ignored);
    // Append mode leaves existing content in place, so that CutFileAt decides how much of it
    // stays.
    file_.reset(std::fopen(request_.file.c_str(), "abe"));
    if (!file_ || !CutFileAt(offset)) FailWriting();
    return !done_;
  }

  // Fails when the file is shorter than the offset, since 300 bytes cannot be continued at 500.
  bool CutFileAt(int64_t offset) {
    std::FILE* file = file_.get();
    const int64_t size = fseeko(file, 0, SEEK_END) == 0 ? ftello(file) : -1;
    // Only when needed: some file systems make closing a file that was cut to nothing wait for the disk.
    return size == offset || (size > offset && ftruncate(fileno(file), offset) == 0);
  }

  void FailWriting() { End(HttpResult::DataProcessingError, "Cannot write " + request_.file); }

  // The mutex must be held. The file is closed and the response filled in before done_ is set, so
  // whoever sees it set finds both complete.
  void End(HttpResult result, std::string error) {
    if (done_) return;
    file_.reset();
    response_.result = result;
    response_.error = error.empty() && result != HttpResult::Success ? "Malformed response" : std::move(error);
    done_ = true;
    finished_.notify_all();
  }

  bool ToFile() const { return !request_.file.empty(); }
  bool IsSuccessStatus() const { return response_.status >= 200 && response_.status < 300; }

  const HttpRequest request_;
  // Weak, because a caller may keep the transfer longer than the client.
  const std::weak_ptr<CURLM> multi_;
  std::unique_ptr<CURL, void (*)(CURL*)> easy_{nullptr, curl_easy_cleanup};
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> header_list_{nullptr, curl_slist_free_all};

  mutable std::mutex mutex_;
  mutable std::condition_variable finished_;
  HttpResponse response_;
  std::string status_line_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, std::fclose};
  std::atomic<bool> done_ = false;
  std::atomic<int64_t> received_ = 0;
  std::atomic<int64_t> expected_ = -1;
  std::atomic<int64_t> resumed_ = request_.resume_from.value_or(0);
};

std::shared_ptr<CURLM> NewMulti() {
  // The static makes the global setup run once, before the first handle, even with several
  // threads.
  [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
  return {curl_multi_init(), curl_multi_cleanup};
}

}  // namespace

class HttpClient::Worker {
 public:
  ~Worker() {
    stopping_ = true;
    curl_multi_wakeup(multi_.get());
    thread_.join();
  }

  std::shared_ptr<HttpTransfer> Send(HttpRequest request) {
    // Checked before the request is moved away. A refused one comes back already done and never
    // reaches the worker.
    const std::string refusal = Refusal(request);
    const auto transfer = std::make_shared<Transfer>(std::move(request), multi_);
    if (!refusal.empty()) {
      transfer->Fail(refusal);
      return transfer;
    }
    const std::lock_guard lock(mutex_);
    waiting_.push_back(transfer);
    curl_multi_wakeup(multi_.get());
    return transfer;
  }

  std::atomic<long> connections_per_server = 0;

 private:
  void Run() {
    constexpr int kIdleMilliseconds = 1000;
    while (!stopping_) {
      StartWaiting();
      int count = 0;
      curl_multi_perform(multi_.get(), &count);
      CompleteFinished();
      RemoveDone();
      // Returns early on network activity or a wakeup. A wakeup sent before the poll begins is not
      // lost, so a new request need not wait out the second.
      curl_multi_poll(multi_.get(), nullptr, 0, kIdleMilliseconds, nullptr);
    }
    // Moves requests that are still queued into running_, so that they are failed too and their
    // waiters released.
    StartWaiting();
    for (const auto& transfer : running_) transfer->Fail("Request aborted");
    RemoveDone();
  }

  void StartWaiting() {
    const std::lock_guard lock(mutex_);
    curl_multi_setopt(multi_.get(), CURLMOPT_MAX_HOST_CONNECTIONS, connections_per_server.load());
    for (auto& transfer : std::exchange(waiting_, {})) {
      if (transfer->IsDone()) continue;
      transfer->Open();
      // A transfer that could not be added still joins running_, where RemoveDone frees its
      // handle.
      if (curl_multi_add_handle(multi_.get(), transfer->Handle()) != CURLM_OK) transfer->Fail("Cannot send");
      running_.push_back(std::move(transfer));
    }
  }

  // Removal is a separate step, because a message is no longer valid once its handle has left the
  // multi handle.
  void CompleteFinished() {
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
      const auto transfer = std::ranges::find(running_, message->easy_handle, &Transfer::Handle);
      if (message->msg == CURLMSG_DONE && transfer != running_.end()) (*transfer)->Complete(message->data.result);
    }
  }

  void RemoveDone() {
    std::erase_if(running_, [this](const std::shared_ptr<Transfer>& transfer) {
      if (!transfer->IsDone()) return false;
      curl_multi_remove_handle(multi_.get(), transfer->Handle());
      transfer->Close();
      return true;
    });
  }

  const std::shared_ptr<CURLM> multi_ = NewMulti();
  std::mutex mutex_;
  std::vector<std::shared_ptr<Transfer>> waiting_;
  std::vector<std::shared_ptr<Transfer>> running_;
  std::atomic<bool> stopping_ = false;
  // Declared last, so the thread starts only when the members it uses exist.
  std::thread thread_{[this] { Run(); }};
};

void HttpRequest::SetHeader(std::string name, std::string value) {
  if (!IsHeader(name, value)) {
    // Only the name is repeated: a header's value may be a secret.
    RefuseArgument("the header", "hold no line break or control character in its name or value",
                   Format("one named \"{0}\" with one", name));
  }
  // Names match without regard to case, so "content-type" replaces "Content-Type".
  std::erase_if(headers, [&](const auto& header) { return ToLower(header.first) == ToLower(name); });
  headers.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  for (const auto& [each, value] : headers) {
    if (ToLower(each) == ToLower(name)) return value;
  }
  return std::nullopt;
}

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {}
HttpClient::~HttpClient() = default;

std::shared_ptr<HttpTransfer> HttpClient::Send(HttpRequest request) { return worker_->Send(std::move(request)); }

// Applied when the worker next starts waiting requests; it is not woken for this.
void HttpClient::SetConnectionsPerServer(int count) { worker_->connections_per_server = count; }

}  // namespace dusk

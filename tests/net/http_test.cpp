/*
 * Runs requests, uploads and downloads from Lua scripts against real servers on this machine. Most
 * tests use a loopback server whose path selects how it misbehaves; the last ones use nginx, for
 * rate limits, redirects and certificates. Callbacks write lines with `note`, and `expect` runs
 * frames until enough lines have come, compares them and clears them. The C++ side then checks the
 * files on disk, the requests the server saw and the logged errors.
 */
#include <sys/resource.h>

#include <csignal>
#include <future>

#include "app/base/file_utils.h"
#include "engine/core/system/codec.h"
#include "net/net_test.h"
#include "support/http/loopback_server.h"
#include "support/net/nginx.h"

namespace dusk::net {
namespace {

using app::FileUtils;
using testing::AllOf;
using testing::HasSubstr;
using Reply = LoopbackServer::Reply;
using Request = LoopbackServer::Request;

/// "/file" has ten digits and honours a range. The other paths misbehave as they are named.
Reply Answer(const Request& request) {
  const std::string digits = "0123456789";
  if (request.path == "/file") return LoopbackServer::Bytes(request, digits);
  if (request.path == "/ignores-range") return {.body = digits};
  if (request.path == "/cut") return {.body = digits, .cut_after = 4};
  // Matches by prefix, so that "/stall1" to "/stall10" are separate addresses with the same
  // behaviour.
  if (request.path.starts_with("/stall")) return {.body = digits, .cut_after = 4, .stall = true};
  if (request.path == "/echo") return {.body = request.body};
  // One byte more than 64 MiB, which a request refuses as too large.
  if (request.path == "/huge") return {.body = std::string((64 << 20) + 1, 'x')};
  return {.status = 500, .body = "an error page"};
}

class Http : public NetTest {
 protected:
  // `request` notes the result and the text it gets, as in "true abc". `download` notes a plain
  // "end" whether it succeeded or not, and keeps the latest byte count in the global `progress`.
  Http() {
    Define("site", server_.Url());
    Define("target", target_);
    Define("let_go", Callback<void()>([this] { LetGo(); }));
    Lua(R"(
      function request(path, method) return net:CreateHttpRequestHandler(site .. path, method or "get", note) end
      function download(path, file)
        return net:CreateDownLoadHandler(site .. path, file or target, noting("end"), function(n) progress = n end)
      end
      function reaches(count) wait(function() return progress == count end) end)");
  }

  /// The target and its temporary file, with "-" for one that is missing.
  std::string Files() const { return ReadFile(target_).value_or("-") + " " + ReadFile(temp_).value_or("-"); }

  /// Answers "/held/..." as "/..." only once the script has called `let_go()`, so that what a transfer reports before
  /// its answer comes cannot race the answer.
  Reply Held(Request request) {
    if (!request.path.starts_with("/held/")) return Answer(request);
    // Blocks this answer until LetGo fulfils the promise; the future is shared, so several answers
    // may wait for it.
    let_go_.wait();
    request.path.erase(0, std::string_view("/held").size());
    return Answer(request);
  }
  void LetGo() {
    // A promise may be fulfilled only once, but both the script and the destructor may call this.
    if (!std::exchange(gone_, true)) held_.set_value();
  }
  // Without this, a test that never calls `let_go()` would leave a held answer blocked while the
  // members are destroyed.
  ~Http() override { LetGo(); }

  std::promise<void> held_;
  std::shared_future<void> let_go_ = held_.get_future().share();
  bool gone_ = false;
  // Declared after the promise and the future, so that it is destroyed before them, since its
  // handler uses both.
  LoopbackServer server_{[this](const Request& request) { return Held(request); }};
  const std::string target_ = Folder() / "downloads/file";
  const std::string temp_ = target_ + "_TEMP";
};

// The two refused headers contain line breaks, which could start a header of their own; the
// earlier value 7 stays. After the script drops its last reference and collects garbage, the
// started request must still finish and call back.
TEST_F(Http, ARequestCarriesItsHeadersAndBodyEvenWhenTheScriptDropsIt) {
  Lua(R"(
    local post = request("/echo", "post")
    post:SetPostJson('{"a":1}'); post:SetHeader("X-Player", "7")
    assert(not pcall(post.SetHeader, post, "X-Player", "7\r\nX-Admin: 1"))
    assert(not pcall(post.SetHeader, post, "X\n", "1"))
    post:Start(); post = nil; collectgarbage()
    expect('true {"a":1}'))");
  const Request sent = server_.TakeRequests().at(0);
  EXPECT_EQ(sent.method + " " + sent.Header("X-Player") + " " + sent.Header("Content-Type"),
            "POST 7 application/json;charset=utf-8");
}

// The text "!" is not compressed at all and the 16-byte prefix is cut short; both must report
// false with some message. The static function takes zlib data, whereas the answer to a request is
// gzip.
TEST_F(Http, ACompressedAnswerIsUnpackedOrFails) {
  Define("packed", FileUtils::GZipCompressString("abc"));
  Define("zlib", Deflate(Compression::Zlib, "äbc"));
  Lua(R"(
    local function unpacked(body)
      local post = request("/echo", "POST")
      post.IsDecompressText = true; post:SetPostJson(body); post:Start()
      wait(function() return notes[1] end)
      return table.remove(notes)
    end
    assert(unpacked(packed) == "true abc")
    assert(unpacked("!"):find("^false .") and unpacked(packed:sub(1, 16)):find("^false ."))
    assert(Native.HttpRequestHandler.DecompressBufferToString(zlib) == "äbc"))");
  EXPECT_THAT(TakeErrors(), HasSubstr("请求失败 "));
}

TEST_F(Http, APackedAnswerUnpacksNoLargerThanAPlainAnswerMayBe) {
  // Zeros pack very small, so only a limit on the unpacked size can stop this. One byte over the
  // limit fails the request, and makes the static function return an empty text.
  const std::string too_large(FileUtils::kMostTextBytes + 1, '\0');
  Define("packed", FileUtils::GZipCompressString(too_large));
  Define("zlib", Deflate(Compression::Zlib, too_large));
  Lua(R"(
    local post = request("/echo", "POST")
    post.IsDecompressText = true; post:SetPostJson(packed); post:Start()
    expect("false the decompressed data is too large")
    assert(Native.HttpRequestHandler.DecompressBufferToString(zlib) == ""))");
  EXPECT_THAT(TakeErrors(), HasSubstr("请求失败 the decompressed data is too large " + server_.Url("/echo")));
}

// TimeOut is in seconds. An empty method and "put" never call back, so only the logged errors tell
// of them.
TEST_F(Http, ARequestThatFailsSaysWhy) {
  Lua(R"(
    local slow = request("/stall"); assert(slow.TimeOut == 15); slow.TimeOut = 1; slow:Start()
    expect("false Request timeout")
    request("/huge"):Start(); expect("false The response is too large")
    site = "file://"; request("/etc/passwd"):Start(); expect("false Unsupported protocol")
    request("/", ""):Start(); request("/", "put"):Start(); idle(); expect(""))");
  EXPECT_THAT(TakeErrors(), AllOf(HasSubstr("请求失败 Request timeout " + server_.Url("/stall")),
                                  HasSubstr("创建HTTP没有传入Method"), HasSubstr("EngineWebRequest 为空")));
}

// JSON wins over form fields, so "unsent" does not appear. The image bytes 1, 2, 3 become AQID in
// Base64. A form without a file is URL-encoded, which turns & into %26; a field with a file name
// makes it multipart, where a zero byte passes unchanged.
TEST_F(Http, AnUploadIsJsonOrAForm) {
  Lua(R"(
    local function upload(path) return net:CreateUpLoadHandler(site .. path, note) end
    local json = upload("/echo"); json:AddForm("unsent", 1); json:SetPostJson(7, nil, "\1\2\3", 2); json:Start()
    expect('true {"PlayerId":7,"Image":"AQID","Token":null,"ImageType":2}')
    local form = upload("/echo"); form:AddForm("n", -5); form:AddForm("t", "a&b"); form:Start()
    expect("true n=-5&t=a%26b")
    local file = upload("/echo"); file:AddForm("face", "\0\1", "me.bin"); file:Start()
    wait(function() return notes[1] end)
    assert(table.remove(notes):find('name="face"; filename="me.bin".*\r\n\r\n\0\1\r\n'))
    upload("/broken"):Start(); wait(function() return notes[1] end); assert(notes[1]:find("^false .*500")))");
  EXPECT_THAT(TakeErrors(), HasSubstr("上传失败 "));
}

TEST_F(Http, ADownloadNeverSpoilsAFileThatWasThere) {
  // `before` and `after` give the target and its part, in the format of Files(). The letters of
  // "abcd" show what was kept: "abcd456789" was resumed, "0123456789" was fetched anew, because
  // the part was longer than the file or the server ignored the range. After a failure the part
  // replaces a missing target, but never an existing one. The body of an error page is not stored.
  const struct {
    const char* path;
    std::string before;
    const char* after;
  } cases[] = {
      {"/file", "- -", "0123456789 -"},
      {"/file", "old abcd", "abcd456789 -"},
      {"/file", "old longer-than-the-file", "0123456789 -"},
      {"/ignores-range", "- abcd", "0123456789 -"},
      {"/broken", "old abcd", "old abcd"},
      {"/broken", "- abcd", "abcd -"},
      {"/cut", "old -", "old 0123"},
      {"/cut", "- -", "0123 -"},
  };
  for (const auto& each : cases) {
    FileUtils::ResetDirectory(Folder() / "downloads");
    const std::vector<std::string> before = Split(each.before, ' ');
    if (before[0] != "-") WriteFile(target_, before[0]);
    if (before[1] != "-") WriteFile(temp_, before[1]);
    Lua(Format("download('{0}'):Start(); expect('end')", each.path));
    EXPECT_EQ(Files(), each.after) << each.path << " over " << each.before;
    // The range is sent even when nothing is there yet, as "bytes=0-".
    EXPECT_EQ(server_.TakeRequests().at(0).Header("Range"),
              Format("bytes={0}-", before[1] == "-" ? 0 : before[1].size()));
    const std::string errors = TakeErrors();
    // The rows that succeed are those that end with the digits 456789, so an error is expected in
    // the others alone.
    EXPECT_EQ(Contains(errors, "下载出错了:"), !Contains(each.after, "456789"));
    EXPECT_EQ(Contains(errors, "断点续传下载的Range不正确"), before[1] != "-");
  }
}

// The second call names another file but gets the first handler, and the target stays that of the
// first call. Its callback is added, hence two "end" lines. The third callback finds that the
// address is already free, because asking again gives a new handler. Starting or stepping it again
// sends no second request.
TEST_F(Http, CallersOfOneAddressShareOneTransfer) {
  Lua(R"(
    local first = download("/file")
    assert(download("/file", target .. "2") == first)
    Native.DownLoadHandler.Get(site .. "/file", target, function() note(download("/file") ~= first) end, nil)
    first:Start(); first:Start(); first:OnStartDownload():Step()
    expect("end; end; true"))");
  EXPECT_EQ(server_.TakeRequests().size(), 1);
  EXPECT_EQ(Files(), "0123456789 -");
}

TEST_F(Http, FiveSecondsOfGameTimeWithoutAByteEndADownload) {
  // These 11 bytes equal the TotalSize set below, so the first progress reported is 11, from the
  // part alone. The server then ignores the range and sends four bytes, and progress falls to 4.
  WriteFile(temp_, "stale bytes");
  // 19 frames of 0.25 make 4.75 seconds, which is not enough; two more pass five. `idle` takes
  // real time without game time, so it must not count. The second start begins the count again.
  Lua(R"(
    local stalled = download("/held/stall"); stalled.TotalSize = 11; stalled:Start()
    assert(progress == 11); let_go(); reaches(4)
    frames(19, 0.25); idle(); expect(""); frames(2, 0.25); expect("end")
    idle(); stalled:Start(); assert(download("/held/stall") == stalled)
    frames(19, 0.25); idle(); expect(""); stalled:Dispose())");
  EXPECT_EQ(ReadFile(target_), "0123");
  EXPECT_THAT(TakeLogs(), HasSubstr("5秒进度无变化"));
  EXPECT_THAT(TakeErrors(), HasSubstr("Request aborted"));
}

// The twelve unstarted handlers take no place, so ten can run and "/file" has to wait. Disposing
// one that runs is silent and gives its place to "/file", whose "end" is the one heard. The
// disposed address gets a new handler.
TEST_F(Http, OnlyRunningDownloadsCountAgainstTheTen) {
  Lua(R"(
    for i = 1, 12 do download("/never-started" .. i) end
    local running = {}
    for i = 1, 10 do progress = nil; running[i] = download("/stall" .. i, target .. i); running[i]:Start() end
    local last = download("/file"); last:Start(); last:Start()
    idle(); expect("")
    running[3]:Dispose(); expect("end"); idle(); expect("")
    assert(download("/stall3") ~= running[3]))");
  // Starting the waiting download twice must not queue it twice.
  EXPECT_EQ(std::ranges::count(server_.TakeRequests(), "/file", &Request::path), 1);
}

// Both downloads write to the same target. The second waits until the first is disposed from its
// own progress callback at four bytes, then asks for the rest, from byte 4.
TEST_F(Http, ADownloadDisposedByItsOwnCallbackKeepsItsPartAndFreesItsFile) {
  Lua(R"(
    local doomed = download("/stall")
    Native.DownLoadHandler.Get(site .. "/stall", target, nil, function(n) if n == 4 then doomed:Dispose() end end)
    doomed:Start()
    local queued = download("/file"); queued.TotalSize = 10; queued:Start()
    expect("end"); idle(); expect(""))");
  EXPECT_EQ(server_.TakeRequests().at(1).Header("Range"), "bytes=4-");
  EXPECT_EQ(Files(), "0123456789 -");
}

TEST_F(Http, AFileThatCannotBeWrittenIsLoggedAndFreesTheAddress) {
  // The target is a regular file, so nothing can be created below it.
  WriteFile(target_, "old");
  Lua(R"(
    local blocked = download("/file", target .. "/below-a-file"); blocked:Start(); expect("end")
    assert(download("/file") ~= blocked))");
  EXPECT_THAT(TakeErrors(), HasSubstr("下载出错了:"));
}

TEST_F(Http, AFullDiskLeavesTheOldFileAndThePart) {
  WriteFile(target_, "old");
  {
    rlimit usual{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &usual), 0);
    // Lowers only the soft limit, since a process without privileges could not raise the hard one
    // again.
    const rlimit tiny{4, usual.rlim_max};
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. Ignored, it turns
    // into a write that fails.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    // Set up before the limit is lowered, so that every way out of the block restores it. It
    // applies to the whole process, including later writes by the test.
    const ScopeExit restore([&] {
      setrlimit(RLIMIT_FSIZE, &usual);
      std::signal(SIGXFSZ, handler);
    });
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    Lua(R"(download("/file"):Start(); expect("end"))");
  }
  EXPECT_EQ(Files(), "old 0123");
  EXPECT_THAT(TakeErrors(), HasSubstr("Cannot write " + temp_));
}

using AgainstNginx = Http;

TEST_F(AgainstNginx, ADownloadCutHalfWayResumesToTheSameHash) {
  // Only a request from byte 0 is slowed, to one byte a second after 2 MiB. The resumed one has
  // another range and runs at full speed.
  const Nginx nginx("if ($http_range = bytes=0-) { set $limit_rate 1; } limit_rate_after 2m;");
  // Hashes of the growing size do not repeat, so a piece resumed at the wrong place changes the
  // final hash.
  std::string content;
  while (content.size() < (4 << 20)) content += Hash(HashKind::Sha256, ToText(content.size()));
  WriteFile(nginx.Root() + "/big", content);
  WriteFile(target_, "old");
  Define("site", nginx.Url(""));

  // Frames of 0.25 let five seconds of game time pass much faster than the trickle delivers bytes.
  Lua(R"(
    download("/big"):Start(); wait(function() return progress > 2000000 end)
    wait(function() frames(1, 0.25); return notes[1] end); expect("end"))");
  const int half = FileUtils::GetFileSize(temp_);
  EXPECT_NEAR(half, 2 << 20, 1 << 17);
  EXPECT_EQ(ReadFile(target_), "old");
  EXPECT_THAT(TakeErrors(), HasSubstr("下载出错了:"));

  Lua(R"(local again = download("/big"); again.TotalSize = 4 << 20; again:Start(); expect("end"))");
  EXPECT_EQ(HashFile(HashKind::Sha256, target_), Hash(HashKind::Sha256, content));
  // The server may write its log after the client has the last byte, so this waits for the line.
  EXPECT_TRUE(RunUntil([&] { return Contains(nginx.AccessLog(), Format("GET /big bytes={0}- 206", half)); }));
}

TEST_F(AgainstNginx, HeadNotFoundAndRedirects) {
  const Nginx nginx(
      "location /moved { return 302 /page; } location /out { return 302 file:///etc/passwd; }"
      "location /unsized { return 204; }");
  WriteFile(nginx.Root() + "/page", "hello");
  Define("site", nginx.Url(""));
  Lua(R"(
    request("/page", "head"):Start(); expect("true 5")
    request("/unsized", "head"):Start(); expect("false ")
    request("/moved"):Start(); expect("true hello")
    request("/out"):Start(); expect("false Unsupported protocol")
    request("/gone"):Start(); expect("false HTTP/1.1 404 Not Found")
    download("/moved"):Start(); expect("end")
    download("/gone"):Start(); expect("end"))");
  // The failed download leaves "hello" alone and an empty part beside it, hence the space at the
  // end.
  EXPECT_EQ(Files(), "hello ");
  TakeErrors();
}

TEST_F(AgainstNginx, ASelfSignedCertificateIsRefused) {
  const Nginx nginx("return 200 secret;", true);
  Define("site", nginx.Url(""));
  Lua(R"(request("/"):Start(); wait(function() return notes[1] end); assert(notes[1]:find("^false .*certificate")))");
  // The connection ends during the handshake, so no request reaches the log.
  EXPECT_EQ(nginx.AccessLog(), "");
  TakeErrors();
}

}  // namespace
}  // namespace dusk::net

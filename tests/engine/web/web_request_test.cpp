/*
 * Checks the web client against an HTTP server on the loopback address, and checks form encoding
 * with no network at all. Answer turns a path into one kind of reply, whole or broken, and Fetch
 * sends a request there, runs the world until it is done and returns the response. The two
 * download tests read the target file back, because the bytes on disk matter there more than the
 * response.
 */
#include "engine/web/web_request.h"

#include "engine/core/text.h"
#include "support/http/loopback_server.h"
#include "support/thread_clock.h"
#include "support/world_test.h"

namespace dusk {
namespace {

using testing::HasSubstr;
using Reply = LoopbackServer::Reply;

constexpr const char* kDigits = "0123456789";

// /digits passes the request on to Bytes, so a resumed download gets just the range it asked for;
// /whole ignores the range and sends all ten bytes. /cut and /stall both stop after four bytes.
Reply Answer(const LoopbackServer::Request& request) {
  if (request.path == "/digits") return LoopbackServer::Bytes(request, kDigits);
  if (request.path == "/whole") return {.body = kDigits};
  if (request.path == "/echo") return {.body = request.method + " " + request.body};
  if (request.path == "/cut") return {.body = kDigits, .cut_after = 4};
  if (request.path == "/stall") return {.body = kDigits, .cut_after = 4, .stall = true};
  if (request.path == "/moved") return {302, "gone", {{"Location", "/digits"}}};
  if (request.path == "/local") return {302, "", {{"Location", "file:///etc/passwd"}}};
  if (request.path == "/other-range") return {206, "89", {{"Content-Range", "bytes 8-9/10"}}};
  return {404, "not here"};
}

class WebTest : public WorldTest {
 protected:
  HttpResponse Fetch(HttpRequest request) {
    if (request.url.starts_with('/')) request.url = server_.Url(request.url);
    const Ref<WebRequest> sent = WebRequest::Send(std::move(request));
    EXPECT_FALSE(sent->IsDone());
    EXPECT_TRUE(RunUntil([&] { return sent->IsDone(); }));
    EXPECT_EQ(sent->Error(), sent->Response().error);
    return sent->Response();
  }

  LoopbackServer server_{&Answer};
  const std::string file_ = Folder() / "downloads/file";
};

TEST_F(WebTest, SpeaksEachMethodAndFollowsRedirects) {
  EXPECT_EQ(Fetch({.url = "/moved"}).body, kDigits);
  EXPECT_EQ(Fetch({.url = "/digits", .method = "HEAD"}).Header("content-length"), "10");
  EXPECT_EQ(Fetch({.url = "/echo", .method = "POST"}).body, "POST ");
  const std::string large(3 << 20, '\0');
  // Compared inside EXPECT_TRUE, so that a mismatch does not print megabytes of zero bytes.
  EXPECT_TRUE(Fetch({.url = "/echo", .method = "PUT", .body = large}).body == "PUT " + large);
  EXPECT_EQ(WebRequest::SendAndWait({.url = server_.Url("/digits")}).body, kDigits);
}

TEST_F(WebTest, FailuresSayWhatKindTheyAre) {
  using enum HttpResult;
  // The limit of 9 is one byte short of the ten digits. An empty error text matches any message,
  // so /cut checks the kind alone.
  const std::tuple<HttpRequest, HttpResult, const char*> cases[] = {
      {{.url = "/missing"}, ProtocolError, "404"},
      {{.url = "/cut"}, ConnectionError, ""},
      {{.url = "/stall", .timeout = 0.05}, ConnectionError, "Request timeout"},
      {{.url = "/digits", .max_bytes = 9}, DataProcessingError, "too large"},
      {{.url = "/digits", .file = "/proc/none/file"}, DataProcessingError, "Cannot write"},
      {{.url = "file:///etc/passwd"}, ConnectionError, "Unsupported protocol"},
      {{.url = "/local"}, ConnectionError, "Unsupported protocol"},
      {{.url = "/echo", .headers = {{"A", "b\r\nC: d"}}}, ConnectionError, "Malformed header"}};
  for (const auto& [request, result, error] : cases) {
    const HttpResponse response = Fetch(request);
    EXPECT_EQ(response.result, result) << request.url;
    EXPECT_THAT(response.error, HasSubstr(error));
  }
  // SetHeader refuses a line break at once by throwing, whereas headers filled in directly, as in
  // the last case above, fail only once sent.
  EXPECT_THROW(HttpRequest().SetHeader("A", "b\nc"), BadValue);
}

TEST_F(WebTest, AFileIsAppendedToOnlyByTheRangeThatWasAskedFor) {
  // Resuming at 4 from /digits brings "456789", which goes after "abcd". A full reply replaces the
  // file, and an error or a range starting at 8 leaves it as it was.
  const std::pair<const char*, const char*> cases[] = {{"/digits", "abcd456789"},
                                                       {"/moved", "abcd456789"},
                                                       {"/whole", kDigits},
                                                       {"/missing", "abcd"},
                                                       {"/other-range", "abcd"}};
  for (const auto& [path, content] : cases) {
    WriteFile(file_, "abcd");
    Fetch({.url = path, .file = file_, .resume_from = 4});
    EXPECT_EQ(ReadFile(file_), content) << path;
  }
}

TEST_F(WebTest, AnAbortLeavesWhatArrivedInAClosedFile) {
  const Ref<WebRequest> request = WebRequest::Send({.url = server_.Url("/stall"), .file = file_});
  ASSERT_TRUE(RunUntil([&] { return request->DownloadedBytes() == 4 && request->Progress() > 0; }));
  request->Abort();
  EXPECT_EQ(request->Error(), "Request aborted");
  // Read with no frame in between, so the four bytes must already be on disk when Abort returns.
  EXPECT_EQ(ReadFile(file_), "0123");
}

TEST_F(WebTest, ClosingTheWorldDropsWhatIsStillRunning) {
  const Ref<WebRequest> request = WebRequest::Send({.url = server_.Url("/stall")});
  // Any call of this callback fails the test, including one made during the teardown after the
  // body ends.
  request->WhenDone([request] { ADD_FAILURE(); });
}

TEST(WebForm, IsUrlEncodedUntilItHasAFile) {
  WebForm form;
  HttpRequest request;
  form.AddField("a b", "1&é");
  form.WriteTo(request);
  EXPECT_EQ(request.body, "a%20b=1%26%C3%A9");

  form.AddBinaryData("say\"", "bytes");
  form.WriteTo(request);
  // The form was written to the same request twice, yet one header remains.
  ASSERT_EQ(request.headers.size(), 1U);
  // The boundary is taken from the header, after the equals sign, and replaced by B so that the
  // body can be compared with fixed text.
  EXPECT_EQ(Replace(request.body, Split(request.headers[0].second, '=').at(1), "B"),
            "--B\r\nContent-Disposition: form-data; name=\"a b\"\r\n\r\n1&é\r\n"
            "--B\r\nContent-Disposition: form-data; name=\"say%22\"; filename=\"say%22.dat\"\r\n"
            "Content-Type: application/octet-stream\r\n\r\nbytes\r\n--B--\r\n");
}

TEST(WebForm, EncodesTensOfMegabytesInOnePass) {
  EXPECT_EQ(EscapeUrl("az-AZ.09_~ /+%\xff"), "az-AZ.09_~%20%2F%2B%25%FF");
  const std::string text = std::string(16 << 20, '&') + std::string(16 << 20, 'a');
  const double start = ThreadCpuSeconds();
  const std::string escaped = EscapeUrl(text);
  // Encoding a character at a time through temporaries took seconds.
  EXPECT_LT(ThreadCpuSeconds() - start, 2.5 * kCpuBudgetScale);
  // Each of the 16 Mi ampersands grows to three characters and the letters stay single: 48 Mi + 16
  // Mi = 64 Mi. The four characters checked next straddle the join.
  EXPECT_EQ(escaped.size(), 3 * (16 << 20) + (16 << 20));
  EXPECT_EQ(escaped.substr(3 * (16 << 20) - 3, 4), "%26a");
}

}  // namespace
}  // namespace dusk

/*
 * Logs one message of each kind with a hook listening and stderr captured, then compares what
 * reached each of them.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace dusk {
namespace {

TEST(Log, TheConsoleShowsWhatGoesWrongAndHooksHearEverything) {
  SetLogToConsole(true);
  std::vector<std::string> heard;
  const LogHook hook([&](const LogMessage& message) { heard.push_back(message.text); });
  testing::internal::CaptureStderr();
  LogInfo("开始buff技能");
  LogWarning("low");
  LogError("broke");
  LogException(std::runtime_error("thrown"));
  const std::string console = testing::internal::GetCapturedStderr();
  SetLogToConsole(false);
  // The info line goes to the hook alone, and an exception prints its text under the same prefix
  // as an error.
  EXPECT_EQ(console, "warning: low\nerror: broke\nerror: thrown\n");
  EXPECT_EQ(heard, (std::vector<std::string>{"开始buff技能", "low", "broke", "thrown"}));
}

}  // namespace
}  // namespace dusk

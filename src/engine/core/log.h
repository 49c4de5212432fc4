#pragma once
// The engine's log. Any thread may write to it and hook it.

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/callback.h"

namespace dusk {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogMessage {
  LogType type;
  std::string text;
  std::string stack_trace;
};

void WriteLog(const LogMessage& message);
void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void LogException(const std::exception& error);

/// While off, nothing but exceptions is written or reaches a hook.
void SetLogEnabled(bool enabled);
bool IsLogEnabled();
/// Whether warnings and errors are also printed to standard error; on at start. Other messages never are.
void SetLogToConsole(bool enabled);

/// Hears every message, on the thread that wrote it, for as long as it exists. Hooks are never run side by side, and
/// what a hook logs itself reaches no hook.
class LogHook {
 public:
  explicit LogHook(Callback<void(const LogMessage&)> listener);
  LogHook(const LogHook&) = delete;
  LogHook& operator=(const LogHook&) = delete;
  ~LogHook();

 private:
  friend void WriteLog(const LogMessage& message);
  Callback<void(const LogMessage&)> listener_;
};

/// Runs `work`, and logs what it throws. False when it threw.
template <class F>
bool Guarded(F&& work) {
  try {
    work();
    return true;
  } catch (const std::exception& error) {
    LogException(error);
    return false;
  }
}

}  // namespace dusk

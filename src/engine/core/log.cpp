/*
 * Sends each message to standard error and then to the registered hooks, under one lock, so
 * messages from several threads never interleave. A hook's constructor and destructor take the
 * same lock to join and leave the list.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace dusk {
namespace {

struct LogState {
  // Recursive because a hook may log, or add and remove hooks, on the thread that already holds
  // it.
  std::recursive_mutex mutex;
  std::vector<LogHook*> hooks;
  bool in_hook = false;
  std::atomic<bool> enabled = true;
  std::atomic<bool> to_console = true;
};

LogState& State() {
  static auto& state = *new LogState;  // Never destroyed: anything may log at exit.
  return state;
}

/// The console is the player's: what goes wrong, and not the game's running commentary, which hooks and the log file
/// still have.
void Print(const LogMessage& message) {
  if (message.type == LogType::Log) return;
  const char* prefix = message.type == LogType::Warning ? "warning: " : "error: ";
  const std::string line =
      prefix + message.text + "\n" + message.stack_trace + (message.stack_trace.empty() ? "" : "\n");
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void WriteLog(const LogMessage& message) {
  LogState& state = State();
  if (!state.enabled && message.type != LogType::Exception) return;
  const std::scoped_lock lock(state.mutex);
  if (state.to_console) Print(message);
  // Set only while hooks run, so a message logged by a hook is printed but goes no further, and
  // cannot recurse.
  if (std::exchange(state.in_hook, true)) return;
  // Walks a copy, since a listener may change the list; the check below skips hooks destroyed by
  // an earlier listener.
  for (LogHook* hook : std::vector(state.hooks)) {
    if (std::ranges::count(state.hooks, hook) != 0) Guarded([&] { hook->listener_(message); });
  }
  state.in_hook = false;
}

void LogInfo(std::string_view text) { WriteLog({.type = LogType::Log, .text = std::string(text)}); }
void LogWarning(std::string_view text) { WriteLog({.type = LogType::Warning, .text = std::string(text)}); }
void LogError(std::string_view text) { WriteLog({.type = LogType::Error, .text = std::string(text)}); }
void LogException(const std::exception& error) { WriteLog({.type = LogType::Exception, .text = error.what()}); }

void SetLogEnabled(bool enabled) { State().enabled = enabled; }
bool IsLogEnabled() { return State().enabled; }
void SetLogToConsole(bool enabled) { State().to_console = enabled; }

LogHook::LogHook(Callback<void(const LogMessage&)> listener) : listener_(std::move(listener)) {
  const std::scoped_lock lock(State().mutex);
  State().hooks.push_back(this);
}

LogHook::~LogHook() {
  // Waits for a delivery on another thread to finish, so the listener is not destroyed while in
  // use there.
  const std::scoped_lock lock(State().mutex);
  std::erase(State().hooks, this);
}

}  // namespace dusk

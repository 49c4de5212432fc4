/*
 * Sends each line to the local log, if that is enabled, and to the engine's log, if that is
 * enabled or forced. The switches are atomics that any thread can read, while a world-local
 * Settings object owns the local log and restores the defaults.
 */
#include "app/base/logger.h"

#include <random>

#include "app/base/local_log.h"
#include "engine/core/system/clock.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"

namespace dusk::app {
namespace {

std::atomic<bool> enable_log = true;
std::atomic<int64_t> line_tag = 0;
std::atomic<std::shared_ptr<LocalLog>> enabled_local_log;

/// Puts the settings back when the world closes.
struct Settings {
  ~Settings() {
    enable_log = true;
    line_tag = 0;
    enabled_local_log.store(nullptr);
  }

  // Made with the settings, whether enabled or not. Disabling only withdraws the shared pointer,
  // so enabling again goes on with the same queues and batch.
  std::shared_ptr<LocalLog> local_log = std::make_shared<LocalLog>(World::Current().DataFolder() + "/Logs");
};

void Write(LogType type, std::string_view level, std::string_view text, bool force) {
  // The copied pointer keeps the log alive through Add, even if another thread disables it
  // meanwhile. Lines are kept here even while EnableLog is off.
  if (const auto local_log = enabled_local_log.load()) {
    const DateTime now = Clock::Current().LocalNow();
    local_log->Add(Format("[{0}({1})] [{2}:{3}:{4} {5}] {6}", TessalLogger::Tag(), TessalLogger::Identifier(), now.hour,
                          now.minute, now.second, level, text));
  }
  if (force || enable_log) WriteLog({.type = type, .text = std::string(text)});
}

}  // namespace

void TessalLogger::Log(std::string_view text, bool force) { Write(LogType::Log, kLogTypeLog, text, force); }
void TessalLogger::LogWarning(std::string_view text, bool force) {
  Write(LogType::Warning, kLogTypeWarning, text, force);
}
void TessalLogger::LogError(std::string_view text, bool force) { Write(LogType::Error, kLogTypeError, text, force); }

bool TessalLogger::EnableLog() { return enable_log; }

void TessalLogger::SetEnableLog(bool enabled) {
  // Creates the settings if need be, so that their destructor will undo this change.
  WorldLocal<Settings>();
  enable_log = enabled;
}

bool TessalLogger::EnableLocalLog() { return enabled_local_log.load() != nullptr; }

void TessalLogger::SetEnableLocalLog(bool enabled) {
  enabled_local_log = enabled ? WorldLocal<Settings>().local_log : nullptr;
}

int64_t TessalLogger::Tag() { return line_tag; }

void TessalLogger::SetTag(int64_t tag) {
  WorldLocal<Settings>();
  line_tag = tag;
}

// Drawn on the first call and then fixed for the process. The remainder runs from 0 to 9998, so a
// draw of 10005 gives 6 and, with 1 added, 7.
int TessalLogger::Identifier() {
  // Not from the engine's generator: logging must not change what a seeded run draws.
  static const int identifier = static_cast<int>(std::random_device()() % 9999) + 1;
  return identifier;
}

std::optional<std::string> TessalLogger::GetServerLogs() { return WorldLocal<Settings>().local_log->ServerBatch(); }
void TessalLogger::ClearLogBuilder() { WorldLocal<Settings>().local_log->ClearServerBatch(); }

}  // namespace dusk::app

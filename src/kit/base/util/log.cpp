/*
 * Passes each message from any thread to the registered loggers, through one dispatcher for the
 * whole process. A single lock guards the loggers, the held messages and the delivery flag, and
 * stays held while loggers run, so a slow logger delays other threads that log. With no logger
 * registered, messages queue up and go out ahead of the next one that finds a logger.
 */
#include "kit/base/util/log.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

#include "app/base/logger.h"
#include "engine/core/callback.h"
#include "kit/base/text/reading.h"

namespace dusk::kit {
namespace {

using Kind = Log::Message::Kind;

class ToApplication final : public Log::ILogger {
 public:
  void OnLogMessage(const Log::Message& message) override {
    if (message.kind == Kind::Plain) return app::TessalLogger::Log(message.head);
    // Forced: nothing else tells of a level that could not be read.
    app::TessalLogger::LogError(message.head, /*force=*/true);
  }
};

class Dispatcher {
 public:
  static Dispatcher& Get() {
    static Dispatcher& dispatcher = *new Dispatcher;  // Never destroyed: a worker may log at exit.
    return dispatcher;
  }

  void Add(Log::ILogger& logger) {
    const std::scoped_lock lock(locker_);
    if (std::ranges::count(loggers_, &logger) == 0) loggers_.push_back(&logger);
  }

  void Remove(Log::ILogger& logger) {
    const std::scoped_lock lock(locker_);
    std::erase(loggers_, &logger);
  }

  void Deliver(Log::Message message) {
    const std::scoped_lock lock(locker_);
    // The lock is recursive, so a logger that logs gets this far on its own thread. Without the
    // flag it would call itself without end.
    if (is_delivering_) return;
    if (loggers_.empty()) return Hold(std::move(message));

    is_delivering_ = true;
    // Clears the flag even when a logger throws; otherwise all later messages would be dropped.
    const ScopeExit done([this] { is_delivering_ = false; });
    // A logger may add or remove loggers while it is called, which would upset a walk over the
    // member itself. The change counts from the next message.
    const auto loggers = loggers_;
    // Emptied before delivery, so that held messages go out once.
    const auto held = std::exchange(messages_, {});
    for (Log::ILogger* logger : loggers) {
      for (const Log::Message& earlier : held) logger->OnLogMessage(earlier);
    }
    for (Log::ILogger* logger : loggers) logger->OnLogMessage(message);
  }

  ToApplication application;

 private:
  void Hold(Log::Message message) {
    // At the limit the oldest message makes room: after 300 held messages, the last 256 remain.
    if (messages_.size() == Log::kMaxHeldMessages) messages_.pop_front();
    messages_.push_back(std::move(message));
  }

  std::recursive_mutex locker_;
  std::deque<Log::Message> messages_;
  std::vector<Log::ILogger*> loggers_{&application};
  bool is_delivering_ = false;
};

}  // namespace

void Log::Plain(std::string_view text) { Dispatcher::Get().Deliver({Kind::Plain, std::string(text)}); }
void Log::Error(std::string_view text) { Dispatcher::Get().Deliver({Kind::Error, TextSource::Named(text)}); }
void Log::Exception(const std::exception& error) {
  Dispatcher::Get().Deliver({Kind::Exception, TextSource::Named(error.what())});
}

void Log::AddLogger(ILogger& logger) { Dispatcher::Get().Add(logger); }
void Log::RemoveLogger(ILogger& logger) { Dispatcher::Get().Remove(logger); }
Log::ILogger& Log::ApplicationLogger() { return Dispatcher::Get().application; }

}  // namespace dusk::kit

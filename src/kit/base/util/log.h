#pragma once
// The kit's own log. Any thread may write to it.

#include <exception>
#include <string>
#include <string_view>

namespace dusk::kit {

class Log {
 public:
  struct Message {
    enum class Kind { Plain, Error, Exception };
    Kind kind;
    std::string head;
  };

  /// Called while the log is locked; what it logs itself is dropped.
  class ILogger {
   public:
    virtual ~ILogger() = default;
    virtual void OnLogMessage(const Message& message) = 0;
  };

  /// While there is no logger, this many of the newest messages wait for the first message after one is added.
  static constexpr size_t kMaxHeldMessages = 256;

  static void Plain(std::string_view text);
  /// These two name the file that the thread reads meanwhile, if any: see `TextSource`.
  static void Error(std::string_view text);
  static void Exception(const std::exception& error);
  /// Runs `work`, and writes what it throws here. False when it threw.
  template <class F>
  static bool Guarded(F&& work) {
    try {
      work();
      return true;
    } catch (const std::exception& error) {
      Exception(error);
      return false;
    }
  }

  /// The logger must stay until it is removed.
  static void AddLogger(ILogger& logger);
  static void RemoveLogger(ILogger& logger);
  /// Passes messages on to the application's log. It is added from the start.
  static ILogger& ApplicationLogger();
};

}  // namespace dusk::kit

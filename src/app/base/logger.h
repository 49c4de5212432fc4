#pragma once
// The logger of the game and its scripts: to the engine's log and, when asked, to log files and batches for the server.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace dusk::app {

/// Any thread may log. The settings are changed on the main thread, and last until the world closes.
class TessalLogger {
 public:
  static constexpr std::string_view kLogTypeLog = "Log";
  static constexpr std::string_view kLogTypeWarning = "Warning";
  static constexpr std::string_view kLogTypeError = "Error";

  /// With `force` the text reaches the engine's log even while `EnableLog` is off.
  static void Log(std::string_view text, bool force = false);
  static void LogWarning(std::string_view text, bool force = false);
  static void LogError(std::string_view text, bool force = false);

  static bool EnableLog();
  static void SetEnableLog(bool enabled);
  /// Whether lines are kept, in "Logs" under the data folder and for the server.
  static bool EnableLocalLog();
  static void SetEnableLocalLog(bool enabled);
  /// Heads every kept line.
  static int64_t Tag();
  static void SetTag(int64_t tag);
  /// From 1 to 9999; tells the lines of different runs apart.
  static int Identifier();

  /// Up to a hundred kept lines. The same batch is given again until `ClearLogBuilder`.
  static std::optional<std::string> GetServerLogs();
  static void ClearLogBuilder();
};

/// As `Guarded`, for the services whose failures belong in the game's log.
template <class F>
void LoggingErrors(F&& work) {
  try {
    work();
  } catch (const std::exception& error) {
    TessalLogger::LogError(error.what());
  }
}

}  // namespace dusk::app

/*
 * Runs a program with its output going to a file, polls that file for a mark and sends SIGKILL a
 * set delay later. The exit status then tells whether the signal or the program itself ended the
 * run.
 */
#include "support/kill.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

#include "engine/core/callback.h"
#include "engine/core/system/clock.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"

namespace dusk {

int NumberSetting(const char* name, int otherwise) {
  const char* text = std::getenv(name);
  if (!text) return otherwise;
  const std::optional<int32_t> value = ParseInt(text);
  // A value that does not parse throws, so that a mistyped setting cannot pass for the default.
  if (!value) throw std::invalid_argument(Format("{0} is not a number: {1}", name, text));
  return *value;
}

Killed RunAndKill(std::vector<std::string> words, std::string_view mark, std::chrono::microseconds delay,
                  std::vector<std::string> settings) {
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  // The caller's settings stand before the inherited ones, so a lookup that takes the first match
  // finds them. Pointers are gathered only once the list is complete, since growing it can move
  // the strings.
  for (char** entry = environ; *entry; ++entry) settings.emplace_back(*entry);
  std::vector<char*> environment;
  for (std::string& setting : settings) environment.push_back(setting.data());
  environment.push_back(nullptr);

  const TemporaryFolder folder;
  const std::string output = folder / "output";
  // The file must exist already, as the child opens it without O_CREAT.
  WriteFile(output, "");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY, 0);
  const ScopeExit tidy([&] { posix_spawn_file_actions_destroy(&actions); });
  pid_t program = 0;
  if (posix_spawn(&program, arguments[0], &actions, nullptr, arguments.data(), environment.data()) != 0) {
    throw std::runtime_error("cannot start " + words[0]);
  }

  const auto marked = [&] {
    const std::string printed = ReadFile(output).value_or("");
    // An empty mark is found even in an empty string, hence the first test.
    return !printed.empty() && printed.find(mark) != std::string::npos;
  };
  for (const Stopwatch watch; !marked() && watch.Seconds() < 60;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::this_thread::sleep_for(delay);
  // The program has not been waited for yet, so its process number is still its own even if it has
  // ended.
  kill(program, SIGKILL);
  int status = 0;
  waitpid(program, &status, 0);
  std::optional<std::string> printed = ReadFile(output);
  if (!printed) throw std::runtime_error("cannot read " + output);
  return {std::move(*printed), WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL};
}

}  // namespace dusk

/*
 * Passes input, output and error text through files in a temporary folder, and turns a non-zero
 * status into an exception.
 */
#include "support/shell.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/system/files.h"
#include "engine/core/text.h"

namespace dusk {

std::string RunCommand(const std::string& command, std::string_view input) {
  const TemporaryFolder folder;
  WriteFile(folder / "in", input);
  // The parentheses make the redirections hold for a whole compound command, such as "a; b".
  const int status = std::system(Format("({0}) <'{1}/in' >'{1}/out' 2>'{1}/errors'", command, folder.Path()).c_str());
  if (status != 0) throw std::runtime_error(command + " failed: " + ReadFile(folder / "errors").value_or(""));
  std::optional<std::string> output = ReadFile(folder / "out");
  if (!output) throw std::runtime_error(command + " left no output");
  return std::move(*output);
}

}  // namespace dusk

#include "support/shell.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/system/files.h"
#include "engine/core/text.h"

namespace dusk {

std::string RunCommand(const std::string& command, std::string_view input) {
  const TemporaryFolder folder;
  WriteFile(folder / "in", input);
  const int status = std::system(Format("({0}) <'{1}/in' >'{1}/out' 2>'{1}/errors'", command, folder.Path()).c_str());
  if (status != 0) throw std::runtime_error(command + " failed: " + ReadFile(folder / "errors").value_or(""));
  return ReadFile(folder / "out").value();
}

}  // namespace dusk

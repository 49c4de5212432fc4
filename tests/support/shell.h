#pragma once
// Runs another program, to check our formats against its own.

#include <string>

namespace dusk {

/// What the shell command writes to standard output when given `input`. Throws when it fails.
std::string RunCommand(const std::string& command, std::string_view input = {});

}  // namespace dusk

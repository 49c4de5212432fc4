#pragma once
// What a battle reads from the scripts and the packages. Each gives nothing while its service is not running.

#include <optional>
#include <string>

#include "engine/core/value.h"

namespace dusk::battle {

/// A global table of the scripts.
Table FindScriptTable(const std::string& path);
/// A text among the resources that are built into the application.
std::optional<std::string> LoadBuiltinText(const std::string& name);
/// A text in the asset package. A location that the package does not know is no error.
std::optional<std::string> LoadPackagedText(const std::string& location);

}  // namespace dusk::battle

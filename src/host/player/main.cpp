// duskreach: plays a game's package in a window.

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/base/developer_mode.h"
#include "host/player/player.h"

namespace {

namespace fs = std::filesystem;

/// The build puts the sample's package beside the folder of the programs.
std::string DefaultPackageFolder() {
  std::error_code ignored;
  return fs::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "package";
}

std::string DefaultDataFolder() {
  // The XDG rules have a relative path ignored.
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && fs::path(data_home).is_absolute()) return fs::path(data_home) / "duskreach";
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : ".") / ".local/share/duskreach";
}

}  // namespace

int main(int argc, char** argv) try {
  dusk::World::Options options{.data_folder = DefaultDataFolder(), .package_folder = DefaultPackageFolder()};
  CLI::App command("Plays Duskreach in a window. The mouse is a finger, and its wheel a pinch.", "duskreach");
  command.add_option("--package", options.package_folder, "The game's package folder")
      ->type_name("DIR")
      ->capture_default_str();
  command.add_option("--data", options.data_folder, "Where saves, patches and logs are kept")
      ->type_name("DIR")
      ->capture_default_str();
  bool developer = false;
  command.add_flag("--developer", developer, "Offer the developer tools on the title screen");
  CLI11_PARSE(command, argc, argv);
  dusk::app::DeveloperMode::SetOn(developer);

  dusk::Player(std::move(options)).Run();
  return 0;
} catch (const std::exception& error) {
  std::cerr << "duskreach: " << error.what() << "\n";
  return 1;
}

// duskreach: plays a game's package in a window.

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/base/developer_mode.h"
#include "host/application.h"
#include "host/player/player.h"
#include "tools/skill_editor/skill_editor.h"

namespace {

namespace fs = std::filesystem;

/// The folder that holds the folder of the programs: the build's own.
fs::path BuildFolder() {
  std::error_code ignored;
  return fs::read_symlink("/proc/self/exe", ignored).parent_path().parent_path();
}

/// The build puts the sample's package beside the folder of the programs.
std::string DefaultPackageFolder() { return BuildFolder() / "package"; }

/// The build lays out the sample's tools folder beside its package; without one the tools use the data folder.
std::string DefaultToolsFolder() {
  std::error_code ignored;
  const fs::path folder = BuildFolder() / "tools/data";
  return fs::is_directory(folder, ignored) ? folder.string() : std::string();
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
  std::string tools = DefaultToolsFolder();
  command.add_option("--tools", tools, "The developer tools' folder; by default the build's, or else the data folder")
      ->type_name("DIR")
      ->capture_default_str();
  command
      .add_option_function<std::string>(
          "--size",
          [&options](const std::string& size) {
            const std::optional<dusk::Vector2Int> parsed = dusk::ParseScreenSize(size);
            if (!parsed) throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, as 648x1152, from 1 to 16384");
            options.screen_size = *parsed;
          },
          "The window's width and height in pixels, as 648x1152 or 1440x810")
      ->type_name("WxH");
  bool developer = false;
  command.add_flag("--developer", developer, "Offer the developer tools on the title screen");
  CLI11_PARSE(command, argc, argv);
  dusk::app::DeveloperMode::SetOn(developer);

  dusk::Player player(std::move(options));
  // The world holds the setting, so it is given once the world is there and before the first frame.
  dusk::tools::ToolsSettings::SetDataFolder(tools);
  player.Run();
  return 0;
} catch (const std::exception& error) {
  std::cerr << "duskreach: " << error.what() << "\n";
  return 1;
}

/*
 * Runs the packer from the command line: the options go straight into a `PackOptions`, and
 * warnings and then problems go to standard error. The exit code is 0 when `Pack` gives no
 * problem, even if it gives warnings, and 1 for a problem or an exception.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/core/log.h"
#include "host/modules.h"
#include "pack/packer.h"

int main(int argc, char** argv) try {
  dusk::pack::PackOptions options;
  CLI::App command("Builds a package folder from a game's content, and checks the content on the way.",
                   "duskreach-pack");
  command.add_option("--content", options.content, "The packaged assets; scripts go in Lua/")
      ->required()
      ->check(CLI::ExistingDirectory);
  command.add_option("--builtin", options.builtin, "The built-in resources")->check(CLI::ExistingDirectory);
  command.add_option("--key", options.key, "The 1024-bit RSA private key that signs the scripts, as PEM")
      ->required()
      ->check(CLI::ExistingFile);
  command.add_option("--out", options.out, "The package folder; its builtin/ and bundles/ are replaced")->required();
  command.add_option("--package", options.package, "The package's name")->capture_default_str();
  command.add_option("--version", options.version, "The package's version")->capture_default_str();
  command.add_option("--cache", options.cache, "Where rasterised pictures are kept from one run to the next");
  // Returns from `main` by itself on a wrong option or a call for help, with the exit code that
  // CLI11 chooses.
  CLI11_PARSE(command, argc, argv);

  dusk::SetLogToConsole(false);
  // Has to come before `Pack`, which looks up the classes that the content names.
  dusk::RegisterAllTypes();
  std::vector<std::string> warnings;
  const std::vector<std::string> problems = dusk::pack::Pack(options, &warnings);
  for (const std::string& warning : warnings) std::cerr << "warning: " << warning << '\n';
  for (const std::string& problem : problems) std::cerr << "error: " << problem << '\n';
  return problems.empty() ? 0 : 1;
} catch (const std::exception& error) {
  std::cerr << "error: " << error.what() << '\n';
  return 1;
}

// The examples of docs/content.md are packed and played as they are written.

#include "pack/game_fixture.h"
#include "support/http/loopback_server.h"

namespace dusk::pack {
namespace {

/// A fenced block. One that names a location after its language is a content file.
struct Example {
  std::string language;
  std::string location;
  std::string text;
};

// Walks the guide line by line, with a fence switching between prose and block. It throws when the
// guide cannot be read, so that a missing guide is not taken for one without examples.
std::vector<Example> ReadExamples() {
  std::vector<Example> examples;
  bool inside = false;
  const std::optional<std::string> guide = ReadFile(DUSK_SOURCE_FOLDER "/docs/content.md");
  if (!guide) throw std::runtime_error("docs/content.md cannot be read");
  for (const std::string& line : Split(*guide, '\n')) {
    if (line.starts_with("```")) {
      inside = !inside;
      // The added space makes sure of a second word: "lua" alone splits into "lua" and an empty
      // location, so words[1] can be read.
      const std::vector<std::string> words = Split(line.substr(3) + " ", ' ');
      if (inside) examples.push_back({.language = words[0], .location = words[1]});
    } else if (inside) {
      examples.back().text += line + "\n";
    }
  }
  return examples;
}

TEST(ContentGuide, ItsExamplesArePackedWithTheSampleAndPlayed) {
  const TemporaryFolder folder;
  // Runs commands in the temporary folder with the built tools first on the path. Error output is
  // merged in and a failing exit status adds "failed", so one comparison with an empty text covers
  // both.
  const auto run = [&](const std::string& commands) {
    return RunCommand(Format("cd '{0}'; PATH='{1}/bin':$PATH; (set -e; {2}) 2>&1 || echo failed", folder.Path(),
                             DUSK_BUILD_FOLDER, commands));
  };
  ASSERT_EQ(run("cp -r '" DUSK_SOURCE_FOLDER "/sample' '" DUSK_BUILD_FOLDER "/sample/pictures' ."), "");

  std::string packing;
  std::vector<std::string> scripts;
  for (const auto& [language, location, text] : ReadExamples()) {
    if (!location.empty()) {
      // All content files are in place before the packing commands run, wherever the guide shows
      // them.
      WriteFile(folder / ("sample/content/" + location), text);
    } else if (language == "sh") {
      // Shell blocks are joined in the guide's order and run as one script.
      packing += text;
    } else {
      scripts.push_back(text);
    }
  }
  ASSERT_EQ(run(packing), "");
  // Without any script the loop below would check nothing and pass.
  ASSERT_FALSE(scripts.empty());
  for (const std::string& script : scripts) {
    WriteFile(folder / "example.lua", script);
    EXPECT_EQ(run("duskreach-drive --package game example.lua"), "") << script;
  }
}

using ContentGuidePatch = GameTest;

TEST_F(ContentGuidePatch, ReportsAFailureOrRestartsIntoTheNewVersion) {
  for (const Example& example : ReadExamples()) {
    if (example.location == "Lua/Patch.lua") Write(example.location, example.text);
  }
  // The shipped version is packed before News.lua is written, so only version 2 on the host has
  // that module.
  ASSERT_EQ(PackInto("shipped", "1"), "");
  Write("Lua/News.lua", "return 'patched'");
  ASSERT_EQ(PackInto("host", "2"), "");
  const LoopbackServer host([this](const auto& request) { return LoopbackServer::File(request, folder_ / "host"); });
  const auto patch_from = [&](const char* path) {
    // The callback sets a global, which a later chunk of Lua can read.
    Lua(Format("require('Patch')('{0}{1}', function(why) reason = why end)", host.Url(), path));
  };
  Boot();

  patch_from("/nowhere");
  RunUntil([] { return !Lua("return reason or ''").empty(); });

  // The weak handle expires when the restart drops the old container, which tells the new game's
  // start from the old one's.
  const Weak<Container> before = Container::Current();
  patch_from("/bundles");
  RunUntil([&] { return !before && game_->HasStarted(); });
  EXPECT_EQ(Lua("return (require('News'))"), "patched");
}

}  // namespace
}  // namespace dusk::pack

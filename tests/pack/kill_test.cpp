// A game is killed at any moment while it saves and patches itself. DUSK_KILLS says how often, and DUSK_KILL_SEED gives
// the first seed. A seed decides the delay; what the game is doing just then also depends on the machine.

#include <filesystem>
#include <random>
#include <regex>

#include "pack/game_fixture.h"
#include "support/http/loopback_server.h"
#include "support/kill.h"

namespace dusk::pack {
namespace {

/// Each store holds a number, repeated so that a part of it cannot pass for the whole.
constexpr std::string_view kStores = R"(
  local Files, Preferences = Native.FileUtils, Native.Preferences
  local function padded(number) return (number .. ";"):rep(5000) end
  local function store(write, read)
    return {
      write = function(number) write(padded(number)) end,
      read = function()
        local text = read() or ""
        local number = text:match("^%d+")
        return text == "" and "0" or number and text == padded(number) and number or "damaged"
      end,
    }
  end
  local function data(name) return Native.Application.DataFolder .. "/" .. name end
  local function contents(name) return function() return Files.ReadBytesFromFile(data(name)) end end
  return {
    secret = store(function(text) Files.SetData("Save/secret", text) end, function() return Files.GetData("Save/secret") end),
    plain = store(function(text) Files.WriteText(text, "plain") end, contents("plain")),
    copy = store(function(text) Files.WriteText(text, "source"); Files.SafelyCopyFile(data("source"), data("copy")) end,
                 contents("copy")),
    preferences = store(function(text) Preferences.SetString("key", text); Preferences.Save() end,
                        function() return Preferences.GetString("key") end),
    -- A whole folder is the old one or the new one.
    folder = store(function(text)
      Files.WriteText(text, "tree/a"); Files.WriteText(text, "tree/deep/b")
      Files.CopyDirectory(data("tree"), data("copied"), "*", Native.SearchOption.AllDirectories)
    end, function()
      local a, b = contents("copied/a")(), contents("copied/deep/b")()
      if a ~= b then return "mixed" end
      return a
    end),
  })";

/// Before each change it prints "NAME OLD NEW", and after it "NAME NEW NEW".
constexpr std::string_view kVictim = R"(
  local stores, host = require("Stores"), drive.args[1]
  local function change(name, old, new, make)
    print(name .. " " .. old .. " " .. new)
    make(new)
    print(name .. " " .. new .. " " .. new)
  end
  local numbers = {}
  for name, store in pairs(stores) do numbers[name] = tonumber(store.read()) end
  local function await(operation)
    repeat
      for name, store in pairs(stores) do
        if math.random(8) == 1 then
          change(name, numbers[name], numbers[name] + 1, store.write)
          numbers[name] = numbers[name] + 1
        end
      end
      drive.frames(1)
    until operation.IsDone
    assert(operation.Succeeded, operation.Error)
    return operation
  end
  while true do
    local version = package:GetPackageVersion()
    change("package", version, version == "2" and "3" or "2", function(wanted)
      package:SetHostServer(host .. "/" .. wanted .. "/bundles")
      await(package:FetchManifest(await(package:FetchVersion()).PackageVersion))
      local downloader = package:CreateDownloader({"buildin"})
      downloader:BeginDownload()
      await(downloader)
    end)
  end)";

/// Version 1 ships, and the host has 2 and 3, between which the game patches back and forth.
class KillTest : public GameTest {
 protected:
  KillTest() {
    Write("Lua/Stores.lua", kStores);
    WriteFile(folder_ / "victim.lua", kVictim);
    for (const std::string version : {"1", "2", "3"}) {
      Write("Lua/Edition.lua", "return " + version);
      Write("Levels/Small.txt", version);
      Write("Art/Large.txt", std::string(400'000, version[0]));
      EXPECT_EQ(PackInto(version == "1" ? "shipped" : version, version), "");
    }
  }

  /// Runs the game until `delay` after its first words, and gives all that it printed.
  std::string RunAndKill(std::chrono::microseconds delay) {
    LoopbackServer server([this](const auto& request) { return LoopbackServer::File(request, folder_.Path()); });
    const Killed killed = dusk::RunAndKill({DUSK_DRIVE, "--package", folder_ / "shipped", "--data", folder_ / "data",
                                            folder_ / "victim.lua", server.Url()},
                                           "", delay);
    EXPECT_TRUE(killed.by_kill) << "the game ended by itself";
    return killed.output;
  }

  /// The drafts of writes in the data folder, which should have gone with the processes that wrote them.
  std::vector<std::string> Drafts() const {
    std::vector<std::string> drafts;
    const std::regex draft(R"(.+\.\d+-\d+\.part)");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_ / "data")) {
      if (std::regex_match(entry.path().filename().string(), draft)) drafts.push_back(entry.path());
    }
    return drafts;
  }

  /// What the running game finds under that name.
  static std::string Found(const std::string& name) {
    if (name != "package") return Lua(Format("return require('Stores').{0}.read()", name));
    return Lua(R"(
      local version = package:GetPackageVersion()
      local is_whole = require("Edition") == tonumber(version) and text("Levels/Small") == version and
                       text("Art/Large") == version:rep(400000)
      return is_whole and version or "mixed")");
  }
};

TEST_F(KillTest, EveryFileIsTheOldOneOrTheNewOneAndTheGameStarts) {
  std::map<std::string, std::vector<std::string>> allowed = {{"package", {"1"}},     {"secret", {"0"}},
                                                             {"plain", {"0"}},       {"copy", {"0"}},
                                                             {"preferences", {"0"}}, {"folder", {"0"}}};
  std::map<std::string, int> interrupted, renewed;
  const int first = NumberSetting("DUSK_KILL_SEED", 1);
  for (int seed = first; seed < first + NumberSetting("DUSK_KILLS", 12) && !HasFailure(); ++seed) {
    SCOPED_TRACE(Format("DUSK_KILL_SEED={0}", seed));
    const std::string said = RunAndKill(std::chrono::microseconds(std::mt19937(seed)() % 250'000));
    for (const std::string& line : Split(said.substr(0, said.rfind('\n')), '\n')) {
      const std::vector<std::string> words = Split(line, ' ');
      allowed.at(words.at(0)) = {words.at(1), words.at(2)};
    }

    Boot();
    EXPECT_THAT(Drafts(), testing::IsEmpty()) << "the game has started";
    for (auto& [name, values] : allowed) {
      const std::string found = Found(name);
      EXPECT_THAT(values, testing::Contains(found)) << name;
      interrupted[name] += values.front() != values.back();
      renewed[name] += values.front() != values.back() && found == values.back();
      values = {found};
    }
    game_.reset();
    EXPECT_EQ(TakeErrors(), "");
  }
  for (const auto& [name, count] : interrupted) {
    std::cout << Format("{0}: killed {1} times while it changed, after which it was new {2} times; it is now {3}\n",
                        name, count, renewed[name], allowed[name][0]);
  }
  EXPECT_GT(interrupted["package"], 0);
}

}  // namespace
}  // namespace dusk::pack

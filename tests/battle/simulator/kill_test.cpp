// The tools are killed at any moment while they write their files: the simulator's battle logs and reports, and the
// folder of a hero's sequence configurations that the launcher lays out afresh. DUSK_KILLS says how often, and
// DUSK_KILL_SEED gives the first seed. A seed decides the delay; what the tools are doing just then also depends on
// the machine.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <random>
#include <regex>

#include "app/base/file_utils.h"
#include "battle/core/battle_record.h"
#include "battle/core/battle_service.h"
#include "battle/simulator/battle_statics.h"
#include "battle/simulator/workbook.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "simulator_test.h"
#include "support/kill.h"

namespace dusk::battle::simulator {
namespace {

namespace fs = std::filesystem;
using app::FileUtils;

/// Where the victim writes, when this program is started as one.
constexpr const char* kVictimFolder = "DUSK_TOOL_VICTIM";
/// Enough entries that a write takes a while, so that kills land inside it.
constexpr int kEntries = 400;

std::string LogPath(const std::string& folder) { return folder + "/BattleLogs/log.txt"; }
std::string ReportPath(const std::string& folder) { return folder + "/Reports/report.xlsx"; }
std::string SequencePath(const std::string& folder) { return folder + "/TimeLineConfigs/Knight"; }

/// Each store holds a number; what it reads is "0" before the first write, and "damaged" for anything but a whole
/// write.
struct Store {
  std::string name;
  Callback<void(const std::string& folder, int number)> write;
  Callback<std::string(const std::string& folder)> read;
};

/// A battle log as the simulator keeps the server's answer, read as the launcher's replay reads it.
Store BattleLog() {
  return {"log",
          [](const std::string& folder, int number) {
            BattleRecord record;
            record.record_type = number;
            for (int i = 0; i < kEntries; ++i) record.text_list.push_back({101, 1, std::to_string(number), 0});
            FileUtils::MakeSureFileDirExists(LogPath(folder));
            FileUtils::WriteTextByFullPath(record.ToString(), LogPath(folder));
          },
          [](const std::string& folder) -> std::string {
            const auto text = FileUtils::ReadBytesFromFile(LogPath(folder));
            if (!text) return "0";
            try {
              const BattleRecord record = BattleRecord::Parse(*text);
              const std::string number = std::to_string(record.record_type);
              const bool whole =
                  record.text_list.size() == kEntries &&
                  std::ranges::all_of(record.text_list, [&](const auto& entry) { return entry.text == number; });
              return whole ? number : "damaged";
            } catch (const InvalidRecord&) {
              return "damaged";
            }
          }};
}

/// The simulator's report of a run of battles, read back as a design table is.
Store Report() {
  return {"report",
          [](const std::string& folder, int number) {
            BattleStatics statics;
            statics.TotalBattleCount = number;
            statics.AtkWinCount = number;
            FileUtils::MakeSureFileDirExists(ReportPath(folder));
            if (!WriteToExcelSimple().WriteTo(statics, ReportPath(folder), number)) {
              throw std::runtime_error("the report was not written");
            }
          },
          [](const std::string& folder) -> std::string {
            if (!fs::exists(ReportPath(folder))) return "0";
            const auto sheets = ReadWorkbook(ReportPath(folder));
            if (!sheets || sheets->empty()) return "damaged";
            const Sheet& summary = sheets->front();
            const std::string& battles = summary.Cell(1, 1);
            return battles == summary.Cell(2, 1) && battles == summary.Cell(3, 1) ? battles : "damaged";
          }};
}

/// A hero's folder of sequence configurations, laid out afresh as the launcher does and then given a configuration.
/// An empty folder is "new".
Store Sequence() {
  return {"sequence",
          [](const std::string& folder, int number) {
            FileUtils::ResetDirectory(SequencePath(folder));
            if (!fs::is_empty(SequencePath(folder))) throw std::runtime_error("the folder was not emptied");
            FileUtils::WriteTextByFullPath((std::to_string(number) + ";").append(kEntries, ' '),
                                           SequencePath(folder) + "/config.txt");
          },
          [](const std::string& folder) -> std::string {
            const std::string path = SequencePath(folder);
            if (!fs::exists(path)) return "0";
            if (!fs::is_directory(path)) return "damaged";
            if (fs::is_empty(path)) return "new";
            const auto text = FileUtils::ReadBytesFromFile(path + "/config.txt");
            const size_t files = std::distance(fs::directory_iterator(path), fs::directory_iterator());
            if (!text || files != 1) return "damaged";
            const std::string number = text->substr(0, text->find(';'));
            return *text == (number + ";").append(kEntries, ' ') ? number : "damaged";
          }};
}

std::vector<Store> Stores() { return {BattleLog(), Report(), Sequence()}; }

/// Before each change it prints "change NAME OLD NEW", and after it "change NAME NEW NEW"; it never ends.
[[noreturn]] void BeVictim(const std::string& folder) {
  Types().Include(RegisterBattleCoreTypes);
  std::vector<Store> stores = Stores();
  std::map<std::string, int> numbers;
  for (const Store& store : stores) numbers[store.name] = ParseInt(store.read(folder)).value_or(0);
  std::mt19937 random(getpid());
  for (;;) {
    Store& store = stores[random() % stores.size()];
    int& number = numbers[store.name];
    std::cout << "change " << store.name << ' ' << number << ' ' << number + 1 << '\n' << std::flush;
    store.write(folder, ++number);
    std::cout << "change " << store.name << ' ' << number << ' ' << number << '\n' << std::flush;
  }
}

/// Started as a victim, this program writes before any test runs, until it is killed.
class Victim : public testing::Environment {
 public:
  void SetUp() override {
    if (const char* folder = std::getenv(kVictimFolder)) BeVictim(folder);
  }
};
[[maybe_unused]] testing::Environment* const kVictim = testing::AddGlobalTestEnvironment(new Victim);

class ToolKillTest : public SimulatorTest {
 protected:
  std::string Tools() const { return Folder() / "tools"; }

  /// Runs the victim until `delay` after its first change, and gives the changes that it printed.
  std::string RunAndKill(std::chrono::microseconds delay) const {
    const Killed killed = dusk::RunAndKill({fs::read_symlink("/proc/self/exe"), "--gtest_filter=ToolKillTest.*"},
                                           "change ", delay, {std::string(kVictimFolder) + "=" + Tools()});
    EXPECT_TRUE(killed.by_kill) << "the victim ended by itself";
    std::string changes;
    for (const std::string& line : Split(killed.output.substr(0, killed.output.rfind('\n') + 1), '\n')) {
      if (line.starts_with("change ")) changes += line.substr(7) + "\n";
    }
    return changes;
  }

  /// The drafts in the tools' folder, which a start removes once the process that wrote them has gone.
  std::vector<std::string> Drafts() const {
    std::vector<std::string> drafts;
    const std::regex draft(R"(.+\.\d+-\d+\.part)");
    for (const auto& entry : fs::recursive_directory_iterator(Tools())) {
      if (std::regex_match(entry.path().filename().string(), draft)) drafts.push_back(entry.path());
    }
    return drafts;
  }
};

TEST_F(ToolKillTest, EveryFileIsTheOldOneOrTheNewOneAndTheToolsStart) {
  std::map<std::string, std::vector<std::string>> allowed;
  std::map<std::string, int> interrupted, renewed;
  for (const Store& store : Stores()) allowed[store.name] = {"0"};
  const int first = NumberSetting("DUSK_KILL_SEED", 1);
  const int kills = NumberSetting("DUSK_KILLS", 12);
  // On a busy machine the victim may spend the first kills inside the log, so the run goes on, up to ten times as
  // long, until one kill has met the report half written.
  const auto more = [&](int seed) {
    return seed < first + kills || (interrupted["report"] == 0 && seed < first + 10 * kills);
  };
  for (int seed = first; more(seed) && !HasFailure(); ++seed) {
    SCOPED_TRACE(Format("DUSK_KILL_SEED={0}", seed));
    const std::string said = RunAndKill(std::chrono::microseconds(std::mt19937(seed)() % 100'000));
    for (const std::string& line : Split(said.substr(0, said.rfind('\n')), '\n')) {
      const std::vector<std::string> words = Split(line, ' ');
      std::vector<std::string>& values = allowed.at(words.at(0));
      values = {words.at(1), words.at(2)};
      // The sequence's folder is empty between its reset and its configuration, which is new too.
      if (words[0] == "sequence" && words[1] != words[2]) values.push_back("new");
    }

    // A tool removes the drafts of dead processes as it starts, and then reads what is there.
    RemoveDeadDrafts(Tools());
    EXPECT_THAT(Drafts(), testing::IsEmpty());
    for (const Store& store : Stores()) {
      std::vector<std::string>& values = allowed[store.name];
      const std::string found = store.read(Tools());
      EXPECT_THAT(values, testing::Contains(found)) << store.name;
      const bool changing = values.size() > 1 && values[0] != values[1];
      interrupted[store.name] += changing;
      renewed[store.name] += changing && found != values[0];
      values = {found};
    }
  }
  for (const auto& [name, count] : interrupted) {
    std::cout << Format("{0}: killed {1} times while it changed, after which it was new {2} times\n", name, count,
                        renewed[name]);
  }
  EXPECT_GT(interrupted["report"], 0);
}

}  // namespace
}  // namespace dusk::battle::simulator

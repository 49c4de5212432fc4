#pragma once
// A world with the simulator's classes, the net service, and small design tables written as workbooks.

#include <filesystem>

#include "battle/simulator/simulator_helper.h"
#include "battle/simulator/workbook.h"
#include "net/net_system.h"
#include "support/world_test.h"

namespace dusk::battle::simulator {

class SimulatorTest : public WorldTest {
 protected:
  SimulatorTest() : WorldTest({RegisterSimulatorTypes}) { StartServices<net::NetServiceProvider>(); }

  /// Writes each table as "<name>.xlsx" in the folder of tables, a header and its rows.
  void WriteTables(const std::vector<Sheet>& tables) {
    std::filesystem::create_directories(Tables());
    for (const Sheet& table : tables) ASSERT_TRUE(WriteWorkbook(Tables() + table.name + ".xlsx", {table}));
  }
  std::string Tables() const { return Folder() / "configs/"; }
  /// Where the development file lies when no setting moves it: in the data folder, the run's own.
  std::string DevelopFile() const { return Folder() / "data/BattleSimulator/RandomDevelopCfg.txt"; }
  /// Loads the tables, and takes the errors of those that are missing.
  void Init() {
    SimulatorHelper::Init(Tables(), DevelopFile());
    TakeErrors();
  }
};

}  // namespace dusk::battle::simulator

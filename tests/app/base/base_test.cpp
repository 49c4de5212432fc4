/*
 * Exercises the application's groundwork: the queue and dispatcher that carry work between
 * threads, logging, files on disk, and the start and end of services. Tests on the Base fixture
 * step a world with Frames() and then look at what came out, by draining captured logs and errors
 * with TakeLogs() and TakeErrors() or by reading files under Folder(). Application adds an object
 * tree with Main at its root and service providers below it. The data file format is checked
 * against the openssl command, so that a mistake made alike in writing and reading still shows.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include "app/base/dispatcher.h"
#include "app/base/file_utils.h"
#include "app/base/local_log.h"
#include "app/base/logger.h"
#include "app/base/main.h"
#include "app/base/startup.h"
#include "engine/core/system/codec.h"
#include "engine/core/text.h"
#include "support/shell.h"
#include "support/world_test.h"

namespace dusk::app {
namespace {

using testing::HasSubstr;

class Base : public WorldTest {
 protected:
  Base() : WorldTest({RegisterAppBaseTypes}) {}
};

TEST(LockFreeQueue, LosesAndRepeatsNothingAndReusesItsNodes) {
  constexpr int kProducers = 8;
  constexpr int kEach = 5000;
  // A producer enqueues item i once i minus its taken count is at most 4, so it has at most 5
  // items outstanding, and the eight together at most 40. The bound of 100 nodes at the end rests
  // on this.
  constexpr int kAhead = 4;
  LockFreeQueue<std::pair<int, std::string>> queue;
  std::array<std::atomic<int>, kProducers> taken{};
  // Declared after the queue and the counters, so the threads are joined before what they use is
  // destroyed.
  std::vector<std::jthread> producers;
  for (int producer = 0; producer < kProducers; ++producer) {
    producers.emplace_back([&, producer] {
      for (int i = 0; i < kEach; ++i) {
        // Staying close to the consumer makes the same few nodes go round. Relaxed, so as not to hide a race.
        while (i - taken[producer].load(std::memory_order_relaxed) > kAhead) std::this_thread::yield();
        queue.Enqueue({producer, std::to_string(i)});
      }
    });
  }
  std::pair<int, std::string> item;
  for (int count = 0; count < kProducers * kEach; ++count) {
    while (!queue.Dequeue(item)) std::this_thread::yield();
    // The count before the increment is the number that must come next from this producer. A lost,
    // repeated or swapped item breaks the match, while items of different producers may interleave
    // freely.
    EXPECT_EQ(item.second, std::to_string(taken.at(item.first).fetch_add(1, std::memory_order_relaxed)));
  }
  EXPECT_FALSE(queue.Dequeue(item));
  EXPECT_LT(queue.NodeCount(), 100U);
}

TEST_F(Base, TheDispatcherRunsOnlyWhatCameBeforeItsDrain) {
  const auto inbox = Spawn<MainThreadDispatcher>()->GetInbox().lock();
  int runs = 0;
  // The action puts itself back into the inbox while it runs. A drain that also took new arrivals
  // would not end; one that stops at what was there before gives one run a frame.
  Action again = [&] {
    ++runs;
    inbox->Dispatch(again);
  };
  std::jthread([&] { inbox->Dispatch(again); }).join();
  Frames(3);
  EXPECT_EQ(runs, 3);
}

TEST_F(Base, TheLoggerKeepsLinesAndHandsOutBatches) {
  // Of the 150 lines the first batch takes 100 and is handed out again until ClearLogBuilder drops
  // it; the other 50 come next. The error lines reach the batch although EnableLog is off.
  Lua(R"(
    local logger = Native.TessalLogger
    logger.EnableLog = false
    logger.Log("quiet"); logger.Log("forced", true)
    assert(logger.GetServerLogs() == nil)
    logger.EnableLocalLog, logger.Tag = true, 77
    for i = 1, 150 do logger.LogError("line " .. i) end
    local batch = logger.GetServerLogs()
    assert(batch:match("^%[77%(%d+%)%] %[%d+:%d+:0 Error%] line 1\n") and batch:match("line 100\n$"), batch)
    assert(logger.GetServerLogs() == batch)
    logger.ClearLogBuilder()
    assert(select(2, logger.GetServerLogs():gsub("\n", "")) == 50))");
  EXPECT_EQ(TakeLogs(), "forced\n");
}

TEST_F(Base, LogFilesRollOverWithinOneSecondAndLoseNoLine) {
  // With its newline a line takes a little over a hundredth of kFileMaxSize, so the hundredth line
  // carries a file past the limit. The 250 lines thus make files of 100, 100 and 50.
  const std::string line(LocalLog::kFileMaxSize / 100, 'x');
  {
    LocalLog log(Folder() / "Logs");
    // Declared after the log, so the threads are joined before it is destroyed; both are gone
    // before the files are measured.
    std::vector<std::jthread> threads;
    for (int i = 0; i < 5; ++i) {
      threads.emplace_back([&] {
        for (int n = 0; n < 50; ++n) log.Add(line);
      });
    }
  }
  std::vector<size_t> lines;
  for (const auto& file : std::filesystem::directory_iterator(Folder() / "Logs")) {
    lines.push_back(file.file_size() / (line.size() + 1));
  }
  EXPECT_THAT(lines, testing::UnorderedElementsAre(100, 100, 50));
}

TEST_F(Base, DataFilesAgreeWithOpensslAndBadOnesAreDeleted) {
  // The format is AES-256 in ECB mode, which takes no initialisation vector, written as base64
  // without line breaks (-a -A).
  const std::string openssl = "openssl aes-256-ecb -a -A -K " + ToHex(FileUtils::DataFileKey());
  FileUtils::SetData("saves/ours", "存档 one");
  const std::optional<std::string> ours = ReadFile(Folder() / "data/saves/ours");
  if (!ours) FAIL() << "the data file was not written";
  EXPECT_EQ(RunCommand(openssl + " -d", *ours), "存档 one");
  std::string theirs = RunCommand(openssl, "two");
  WriteFile(Folder() / "data/theirs", theirs);
  EXPECT_EQ(FileUtils::GetData("theirs"), "two");

  // "two" and its padding fill a single 16-byte block, so changing one base64 character spoils the
  // whole content.
  theirs[3] ^= 1;
  WriteFile(Folder() / "data/theirs", theirs);
  EXPECT_EQ(FileUtils::GetData("theirs"), "");
  EXPECT_THAT(TakeErrors(), HasSubstr("删除文件:theirs"));
  EXPECT_FALSE(FileUtils::ExistsFile(Folder() / "data/theirs"));

  // This file lies one step outside the data folder and holds plain text. Followed there, SetData
  // would replace it and GetData would delete it as a bad data file; the unchanged text shows that
  // neither happened.
  WriteFile(Folder() / "outside", "kept");
  FileUtils::SetData("../outside", "x");
  FileUtils::GetData("../outside");
  EXPECT_THAT(TakeErrors(), HasSubstr("does not lie in the data folder"));
  EXPECT_EQ(ReadFile(Folder() / "outside"), "kept");
}

TEST_F(Base, CopyingAndRenamingNeverLoseTheOnlyCopy) {
  const std::string file = Folder() / "from/a.txt";
  WriteFile(file, "a");
  WriteFile(Folder() / "from/deep/b.txt", "b");
  WriteFile(Folder() / "from/c.png", "c");
  WriteFile(Folder() / "to/old.txt", "old");
  // Source and target are the same file. Removing the target first would destroy the sole copy;
  // the MD5 at the end, which is that of "a", shows that it survived.
  FileUtils::SafelyCopyFile(file, file);
  EXPECT_TRUE(FileUtils::RenameFile(file, file, true));
  // A successful copy clears out the target, so a missing source, or a target that contains the
  // source, has to be refused before anything is deleted.
  EXPECT_ANY_THROW(FileUtils::CopyDirectory(Folder() / "gone", Folder() / "to", "*", SearchOption::AllDirectories));
  EXPECT_ANY_THROW(
      FileUtils::CopyDirectory(Folder() / "from/deep", Folder() / "from", "*", SearchOption::AllDirectories));
  EXPECT_EQ(ReadFile(Folder() / "to/old.txt"), "old");

  FileUtils::CopyDirectory(Folder() / "from", Folder() / "to", "*.txt", SearchOption::AllDirectories);
  EXPECT_EQ(RunCommand(Format("cd '{0}' && find . -type f | sort", Folder() / "to")), "./a.txt\n./deep/b.txt\n");
  EXPECT_EQ(FileUtils::GetMD5HashFromFile(file), "0cc175b9c0f1b6a831c399e269772661");
}

TEST_F(Base, CleaningKeepsTheMostRecentlyUsedFiles) {
  for (const auto& [name, used] : {std::pair{"a.txt", 300}, {"b.txt", 100}, {"c/d.txt", 200}, {"e.png", 50}}) {
    WriteFile(Folder() / "cache/" + name, "");
    // Access and modification time are set alike, because files written in one go would otherwise
    // have nearly equal times and no dependable order.
    const timespec times[] = {{used, 0}, {used, 0}};
    utimensat(AT_FDCWD, (Folder() / "cache/" + name).c_str(), times, 0);
  }
  // One matching file may stay, counted across subfolders: a.txt at 300 beats c/d.txt at 200 and
  // b.txt at 100. e.png is the oldest but does not match the pattern, so it stays too.
  FileUtils::CleanFolder(Folder() / "cache", "*.txt", 1);
  EXPECT_EQ(RunCommand(Format("cd '{0}' && find . -type f | sort", Folder() / "cache")), "./a.txt\n./e.png\n");
}

/// Binds a service of its own kind, and logs what happens to it.
template <char kName>
struct Provider : Component, IServiceProvider {
  // Being nested in the template, Part is a distinct type for each kName, so the providers bind
  // separate singletons and each can be reached through its own Facade.
  struct Part : Service, IUpdate {
    void OnUpdate() override { LogInfo(Format("update {0}", kName)); }
  };
  void Register(Container& container) override {
    container.Singleton<Part, Part>()
        .OnAfterResolving([](Part& part) { Main::Instance()->AddUpdate(part); })
        .OnRelease([](Part&) { LogInfo(Format("release {0}", kName)); });
  }
  // Resolving here creates the part at start-up and, through OnAfterResolving, enters it with
  // Main; without this no update would be logged.
  void Init(Container& container) override { container.Resolve<Part>(); }
};

TEST_F(Base, TheLauncherSceneCanSetTheDataFileKey) {
  // The old key is captured as the guard is built, before the scene changes it, and is put back on
  // leaving so that later tests are not affected.
  const ScopeExit restore([key = FileUtils::DataFileKey()] { FileUtils::SetDataFileKey(key); });
  const std::string key(32, 'k');
  Spawn<AppBootstrap>()->data_file_key = key;
  Frames();
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("The application template \"\" is missing"));
  FileUtils::SetData("name", "Ysolde");
  // Encryption gives the same text for the same key and input, so the stored bytes can be compared
  // directly.
  EXPECT_EQ(ReadFile(Folder() / "data/name"), FileUtils::Encrypt("Ysolde", key));
}

class Application : public Base {
 protected:
  // The tree is built while inactive, so Main wakes with the providers already in place. Provider
  // a sits below b, c stands beside b, and x is inactive. The expected order a, b, c therefore
  // puts a nested provider before the one that holds it and leaves x out.
  Application() {
    app_->SetActive(false);
    const auto first = Spawn<Provider<'b'>>("", app_->GetTransform());
    Spawn<Provider<'a'>>("deeper", first->GetTransform());
    Spawn<Provider<'x'>>("inactive", app_->GetTransform())->GetSceneObject().SetActive(false);
    Spawn<Provider<'c'>>("", app_->GetTransform());
    app_->AddComponent<Main>()->on_before_destroy = [] { LogInfo("before"); };
    app_->SetActive(true);
    Container::Current()->Listen(Container::kBeforeTerminate, *app_, [] { LogInfo("terminate"); });
    Frames();
  }

  const Ref<SceneObject> app_ = SceneObject::Create("App");
};

TEST_F(Application, StepsServicesInProviderOrderAndReleasesThemBackwards) {
  EXPECT_THAT(TakeLogs(), testing::EndsWith("Debug Level: Production\nupdate a\nupdate b\nupdate c\n"));
  Container::Current()->BindValue(DebugLevel::Staging);
  const auto service = Facade<Provider<'a'>::Part>::That();
  app_->DestroyImmediate();
  EXPECT_EQ(TakeLogs(), "Change debug level: Staging\nbefore\nterminate\nrelease c\nrelease b\nrelease a\n");
  // A reference that is still held tests false once its service has been released, so no caller
  // can go on using it unnoticed.
  EXPECT_FALSE(service || Facade<Provider<'a'>::Part>::That() || Main::Instance());
}

TEST_F(Application, ReleasesNothingAtQuit) {
  // Drains the start-up lines. After a quit the on_before_destroy callback still runs, but neither
  // the terminate listener nor the release callbacks do.
  TakeLogs();
  World::Current().Quit();
  Frames();
  app_->DestroyImmediate();
  EXPECT_EQ(TakeLogs(), "before\n");
}

}  // namespace
}  // namespace dusk::app

// Any text is read as a level script or as the design of a board, and played by touches for a while. Nothing crashes
// or is left. It may name every piece of `RandomGames` and of the sample, and draw its boards in letters.

#include <cstdlib>
#include <set>
#include <stdexcept>

#include "engine/core/maths/random.h"
#include "engine/core/system/files.h"
#include "fuzz/mutator/text_mutator.h"
#include "kit/base/text/entry.h"
#include "kit/base/text/serializator.h"
#include "match3/content/script/flow_nodes.h"
#include "match3/support/boards/random_games.h"
#include "match3/support/boards/touch_player.h"
#include "pack/level_picture.h"

namespace dusk::match3 {
namespace {

constexpr float kFrameSeconds = 0.1f;

/// A world with the catalogue.
class Stage {
 public:
  Stage() {
    // Parsed once: that was a tenth of each input's time.
    static const kit::TextEntry catalogue = [] {
      const auto text = ReadFile(DUSK_SAMPLE_CATALOGUE);
      if (!text) throw std::runtime_error("cannot read " DUSK_SAMPLE_CATALOGUE);
      return kit::ParseKitText(*text);
    }();
    std::set<std::string, std::less<>> known;
    for (const Ref<LevelContent>& item : LevelContent::GetStorage().Items()) known.emplace(item->ID());
    std::vector<Ref<LevelContent>> items;
    Reader(catalogue).ReadCollection("items", items);
    for (const Ref<LevelContent>& item : items) {
      item->body_name = item.As<SlotContent>() ? "Piece" : "";
      if (known.emplace(item->ID()).second) LevelContent::GetStorage().Add(item);
    }
    Random::Seed(1);
    QRandom::Main().SetLast(1);
  }

  void Play(int frames) {
    for (; frames > 0; --frames) {
      Guarded([this] { player_.Step(); });
      clock_.Advance(kFrameSeconds);
      world_.RunFrame(kFrameSeconds);
    }
  }

 private:
  VirtualClock clock_;
  World world_{{}};
  Boards boards_;
  RandomGames games_{boards_};
  TouchPlayer player_;
};

void Play(std::string text) {
  Guarded([&] { text = pack::ExpandLevelPictures(text); });
  Stage stage;
  const Ref<Object> read = Reader(text).ReadSerializable();
  const auto script = read.As<LevelScriptBase>();
  const auto level = read.As<Level>();
  if (!script && !level) return;

  PuzzleSpace::Start(script ? script : Boards::MakeScript());
  stage.Play(8);
  if (const Ref<PuzzleSpace> space = PuzzleSpace::Current(); space && level) {
    const auto field = space->AddNew<Field>(level, *space);
    kit::RunningRoutine(field->BuildStage()).Complete();
    field->Start();
  }
  stage.Play(70);
}

/// Knows each item of the catalogue with the variables of its design, and each kind of node with its keys.
TextMutator MakeMutator() {
  const Stage stage;
  TextMutator mutator;
  for (const Ref<LevelContent>& item : LevelContent::GetStorage().Items()) {
    mutator.words.push_back(item->ID());
    Guarded([&] { mutator.phrases["content"].push_back(kit::Serializator::ToTextData(Boards::Design(item->ID()))); });
  }
  mutator.phrases["extensions"] = mutator.phrases["content"];

  constexpr int kNodes = 6;
  for (const TypeInfo* type : Types().All()) {
    if (!type->CanCreate() || !type->IsA(TypeOf<LevelScriptNode>())) continue;
    const std::string node = kit::Serializator::ToTextData(type->Create().As<LevelScriptNode>());
    // Of two entries under one key, the first is read.
    for (int id = 3; id < kNodes; ++id) mutator.phrases["nodes"].push_back(Format("{{ID: {0}, ", id) + node.substr(1));
  }
  for (int from = 0; from < kNodes * 3; ++from) {
    for (int to = 0; to < kNodes * 2; ++to) {
      mutator.phrases["connections"].push_back(Format("\"({0}, {1})-({2}, {3})\"", from / 3, from % 3, to / 2, to % 2));
    }
  }
  return mutator;
}

}  // namespace
}  // namespace dusk::match3

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dusk;
  Types().Include(match3::RegisterGameTestTypes);
  SetLogToConsole(false);
  const size_t live = Object::LiveCount();
  match3::Play({reinterpret_cast<const char*>(data), size});
  Object::FreeUnowned();
  if (Object::LiveCount() != live) std::abort();
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned seed) {
  static const dusk::TextMutator mutator = dusk::match3::MakeMutator();
  dusk::Object::FreeUnowned();
  return mutator.Mutate(data, size, max_size, seed);
}

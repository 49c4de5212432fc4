#include "pack/sources.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <thread>

#include "battle/core/battle_record.h"
#include "engine/core/system/codec.h"
#include "engine/core/system/files.h"
#include "engine/core/system/thread_pool.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "engine/render/resources/image.h"
#include "pack/atlas.h"
#include "pack/clip.h"
#include "pack/kit_texts.h"
#include "pack/level_picture.h"
#include "pack/synth.h"
#include "pack/world_map.h"

namespace dusk::pack {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPictureSuffix = ".svg";
constexpr std::string_view kSoundSuffix = ".sound.json";
constexpr std::string_view kLevelSuffix = ".level";
constexpr std::string_view kClipSuffix = ".clip.json";
/// A recorded battle, written by hand and shipped as the server sends one.
constexpr std::string_view kRecordSuffix = ".record.json";
/// A world map's tables, generated from a seed.
constexpr std::string_view kMapSuffix = ".map.json";

struct Conversion {
  std::string source;
  std::string target;
  std::string bytes;
  std::string error;
  /// Of a kit text.
  std::optional<std::string> original;
  /// Instead of the target, files by their paths, for a source that makes several.
  Files outputs;
  bool is_picture_fault = false;
};

bool Run(std::vector<std::string> words) {
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
    throw std::runtime_error(words[0] + " cannot be started");
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && status == 0;
}

/// A length of the outermost element in pixels, as a rasteriser takes it at 96 dots an inch; nothing for a share of
/// a window, or none.
std::optional<double> PixelsOf(std::string_view tag, std::string_view name) {
  const std::regex attribute(Format(R"((?:^|\s){0}\s*=\s*["']\s*([0-9.eE+-]+)\s*([a-z%]*)\s*["'])", name));
  std::match_results<std::string_view::const_iterator> found;
  if (!std::regex_search(tag.begin(), tag.end(), found, attribute)) return std::nullopt;
  const std::map<std::string, double> units = {{"", 1},    {"px", 1},           {"pt", 96.0 / 72}, {"pc", 16},
                                               {"in", 96}, {"cm", 96.0 / 2.54}, {"mm", 9.6 / 2.54}};
  const auto unit = units.find(found[2].str());
  if (unit == units.end()) return std::nullopt;
  try {
    return std::stod(found[1].str()) * unit->second;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

/// What a picture's text says of its size, checked before any work that grows with it.
void CheckDeclaredSize(std::string_view svg) {
  const size_t start = svg.find("<svg");
  const size_t end = svg.find('>', start);
  if (start == svg.npos || end == svg.npos) return;  // Left to the rasteriser to refuse.
  const std::string_view tag = svg.substr(start, end - start);
  std::array<std::optional<double>, 2> sides = {PixelsOf(tag, "width"), PixelsOf(tag, "height")};
  std::match_results<std::string_view::const_iterator> box;
  if (std::regex_search(tag.begin(), tag.end(), box,
                        std::regex(R"(viewBox\s*=\s*["']\s*[^\s,]+[\s,]+[^\s,]+[\s,]+([^\s,]+)[\s,]+([^\s,"']+))"))) {
    for (size_t i = 0; i < sides.size(); ++i) {
      if (!sides[i]) sides[i] = std::strtod(box[i + 1].str().c_str(), nullptr);
    }
  }
  for (const auto& side : sides) {
    if (side && (*side > Image::kMaxSide || !std::isfinite(*side))) {
      throw BadValue(Format("it declares a size of {0} by {1}, and a picture has at most {2} pixels a side",
                            sides[0].value_or(0), sides[1].value_or(0), Image::kMaxSide));
    }
  }
  // The rasteriser would round it to whole pixels. A length in other units is whole when it is so but for the last
  // digit of its conversion: 2.8575cm is 108 pixels.
  for (const auto& side : sides) {
    if (side && std::abs(*side - std::round(*side)) > 1e-9 * std::max(1.0, *side)) {
      throw BadValue(Format("it declares a size of {0} by {1}, and a picture is a whole number of pixels a side",
                            sides[0].value_or(0), sides[1].value_or(0)));
    }
  }
}

std::string Rasterise(const std::string& path, const std::string& svg, const std::string& cache) {
  CheckDeclaredSize(svg);
  // A picture that draws another file may change while its own text does not.
  const bool is_cached = !cache.empty() && !Contains(svg, kPictureSuffix) && !Contains(svg, "<image");
  const std::string kept = Format("{0}/{1}.png", cache, ToHex(Hash(HashKind::Sha256, svg)));
  if (const auto png = is_cached ? ReadFile(kept) : std::nullopt) return *png;

  const TemporaryFolder scratch;
  if (!Run({"rsvg-convert", "--output", scratch / "picture.png", fs::absolute(path)})) {
    throw std::runtime_error("it cannot be rasterised");
  }
  std::optional<std::string> png = ReadFile(scratch / "picture.png");
  if (!png) throw std::runtime_error("rasterising it gave no picture");
  if (is_cached) WriteFile(kept, *png);
  return std::move(*png);
}

/// The keys of `given` that reading passed over, as what was read, written again, leaves them out: "HeroLisst",
/// "HeroList: 2: Hpp".
void FindUnread(const Value& given, const Value& read, const std::string& path, std::vector<std::string>& unread) {
  const Table* source = given.If<Table>();
  const Table* kept = read.If<Table>();
  if (!source || !kept) return;
  for (const auto& [key, value] : source->Entries()) {
    const std::string at = path.empty() ? ToText(key) : Format("{0}: {1}", path, ToText(key));
    const Value found = kept->Get(key);
    if (found.IsNil() && !value.IsNil()) {
      unread.push_back(at);
    } else {
      FindUnread(value, found, at, unread);
    }
  }
}

/// The replay finds a hero by its id, so each hero's must be its own, and an event for an id that no hero has is
/// passed over: "SkillList: 2: EffectTargetList: 1: Targets: there is no hero 205". The two sides' carriers of team
/// bonds are heroes that no list holds. A bunker's shot names no hero of its own, only its targets.
std::vector<std::string> FindStrayHeroIds(const Value& record) {
  using battle::BattleRecord;
  std::vector<std::string> faults;
  const Table& root = record.As<Table>();
  const std::set<int64_t> carriers = {BattleRecord::kAttackFetterHID, BattleRecord::kDefendFetterHID};
  std::set<int64_t> heroes = carriers;
  int number = 0;
  for (const Value& hero : root.Get<Table>("HeroList").Items()) {
    const int64_t id = hero.As<Table>().Get<int64_t>("HeroId");
    const std::string at = Format("HeroList: {0}: HeroId", ++number);
    if (carriers.contains(id)) {
      faults.push_back(
          Format("{0}: {1} is the id of a side's carrier of team bonds, which the replay finds by it", at, id));
    } else if (!heroes.insert(id).second) {
      faults.push_back(Format("{0}: another hero also has the id {1}", at, id));
    }
  }
  const auto require = [&](const Value& id, const std::string& at) {
    if (!heroes.contains(id.As<int64_t>())) faults.push_back(Format("{0}: there is no hero {1}", at, id.As<int64_t>()));
  };
  const auto require_all = [&](const Table& event, const std::string& at) {
    for (const Value& target : event.Get<Table>("Targets").Items()) require(target, at + ": Targets");
  };
  for (const auto& [key, list] : root.Entries()) {
    const Table* entries = list.If<Table>();
    if (ToText(key) == "HeroList" || !entries || !entries->IsList()) continue;
    const bool is_bunker = ToText(key) == "BunkerList";
    int index = 0;
    for (const Value& entry : entries->Items()) {
      const std::string at = Format("{0}: {1}", ToText(key), ++index);
      const Table* event = entry.If<Table>();
      if (!event) continue;
      if (is_bunker) {
        require_all(*event, at);
        continue;
      }
      if (const Value hid = event->Get("HID"); !hid.IsNil()) require(hid, at + ": HID");
      int effect = 0;
      for (const Value& targets : event->Get<Table>("EffectTargetList").Items()) {
        require_all(targets.As<Table>(), Format("{0}: EffectTargetList: {1}", at, ++effect));
      }
    }
  }
  return faults;
}

/// Read as the replay reads it, so that a record that packs also plays; a field that it does not have is refused
/// rather than passed over, and so is an id of a hero that the replay would not find.
void CheckRecord(const std::string& json) {
  const battle::BattleRecord record = battle::BattleRecord::Parse(json);
  std::vector<std::string> unread;
  // The record parsed, so its text parses too once ill-formed sequences are replaced, which keys do not hold.
  const Value read = ToValue(record);
  FindUnread(ParseJson(FromCodePoints(ToCodePoints(json))), read, "", unread);
  if (!unread.empty()) throw BadValue(Format("{0}: a battle record has no such field", Join(unread, ", ")));
  if (const std::vector<std::string> stray = FindStrayHeroIds(read); !stray.empty()) throw BadValue(Join(stray, "; "));
}

void Produce(Conversion& file, const std::string& folder, const std::string& cache) {
  const std::string path = folder + "/" + file.source;
  const auto rename = [&](std::string_view suffix, const char* extension) {
    file.target = file.source.substr(0, file.source.size() - suffix.size()) + extension;
  };
  std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) throw std::runtime_error("it cannot be read");
  if (IsKitText(file.source)) file.original = *bytes;
  if (file.source.ends_with(kPictureSuffix)) {
    rename(kPictureSuffix, ".png");
    file.bytes = Rasterise(path, *bytes, cache);
  } else if (file.source.ends_with(kSoundSuffix)) {
    rename(kSoundSuffix, ".wav");
    file.bytes = EncodeWav(Synthesise(ParseJson(*bytes)));
  } else if (file.source.ends_with(kClipSuffix)) {
    rename(kClipSuffix, ".mp4");
    file.bytes = MakeClip(ParseJson(*bytes));
  } else if (file.source.ends_with(kRecordSuffix)) {
    rename(kRecordSuffix, ".gz");
    CheckRecord(*bytes);
    file.bytes = Deflate(Compression::Gzip, *bytes);
  } else if (file.source.ends_with(kMapSuffix)) {
    const std::string stem = file.source.substr(0, file.source.size() - kMapSuffix.size());
    for (auto& [name, made] : GenerateWorldMap(fs::path(stem).filename(), ParseJson(*bytes))) {
      file.outputs[(fs::path(stem).parent_path() / name).string()] = std::move(made);
    }
  } else if (file.source.ends_with(kLevelSuffix)) {
    rename(kLevelSuffix, ".txt");
    file.bytes = ExpandLevelPictures(*bytes);
  } else {
    file.target = file.source;
    file.bytes = std::move(*bytes);
  }
}

std::vector<Conversion> ListSources(const std::string& folder) {
  std::vector<Conversion> files;
  for (auto entry = fs::recursive_directory_iterator(folder); entry != fs::end(entry); ++entry) {
    if (entry->path().filename().string().starts_with('.')) {
      entry.disable_recursion_pending();
    } else if (entry->is_regular_file()) {
      files.emplace_back().source = entry->path().lexically_relative(folder);
    }
  }
  std::ranges::sort(files, {}, &Conversion::source);
  return files;
}

}  // namespace

void Problems::Add(std::string problem) {
  if (std::ranges::count(all_, problem) == 0) all_.push_back(std::move(problem));
}

void Problems::Warn(std::string warning) {
  if (std::ranges::count(warnings_, warning) == 0) warnings_.push_back(std::move(warning));
}

void Problems::LeaveOutRepeats(size_t first, std::span<const std::string> files) {
  const auto from = all_.begin() + static_cast<std::ptrdiff_t>(std::min(first, all_.size()));
  // The length of the file that a problem is said under: the longest that it starts with, before a colon.
  const auto owner = [&](std::string_view problem) {
    size_t longest = 0;
    for (const std::string& file : files) {
      if (file.size() > longest && problem.size() > file.size() && problem.starts_with(file) &&
          problem[file.size()] == ':') {
        longest = file.size();
      }
    }
    return longest;
  };
  // "Pop.json: Tracks: ..." for "Pop.json:1:38: Tracks: ...", as another file that loads it says it.
  const auto without_place = [](std::string text, size_t owner) {
    const auto is_digit = [&](size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    size_t end = owner;
    for (int part = 0; part < 2 && text[end] == ':' && is_digit(end + 1); ++part) {
      for (++end; is_digit(end);) ++end;
    }
    return text.erase(owner, end - owner);
  };
  struct Said {
    std::string text;
    size_t owner;
  };
  std::vector<Said> said;
  for (auto problem = from; problem != all_.end(); ++problem) {
    const size_t own = owner(*problem);
    said.push_back({without_place(*problem, own), own});
  }
  // Another file's problem, said again after the path of this one's own file.
  const auto repeats = [&](const std::string& problem) {
    const size_t own = owner(problem);
    return own > 0 && std::ranges::any_of(said, [&](const Said& other) {
             return other.owner > 0 && problem.size() >= own + other.text.size() + 2 && problem.ends_with(other.text) &&
                    std::string_view(problem).substr(problem.size() - other.text.size() - 2, 2) == ": " &&
                    other.text.compare(0, other.owner, problem, 0, own) != 0;
           });
  };
  all_.erase(std::remove_if(from, all_.end(), repeats), all_.end());
}

void Problems::Attempt(const std::string& file, const Action& work) {
  try {
    work();
  } catch (const std::exception& error) {
    const std::string message = error.what();
    Add(message.starts_with(file) ? message : file + ": " + message);
  }
}

Files ReadSources(const std::string& folder, const std::string& cache, Problems& problems, Files* kit_texts) {
  std::vector<Conversion> conversions;
  problems.Attempt(folder, [&] { conversions = ListSources(folder); });
  ThreadPool workers(std::max(std::thread::hardware_concurrency(), 1U));
  for (Conversion& file : conversions) {
    workers.Submit([&file, &folder, &cache] {
      try {
        Produce(file, folder, cache);
      } catch (const PictureError& error) {
        file.error = error.what();
        file.is_picture_fault = true;
      } catch (const std::exception& error) {
        file.error = error.what();
      }
    });
  }
  workers.WaitIdle();

  Files files;
  std::set<std::string> locations;
  for (Conversion& file : conversions) {
    for (auto& [path, made] : file.outputs) {
      if (!file.error.empty()) break;
      if (!locations.insert(ToLower(path)).second) {
        file.error = "another file also becomes " + path;
      } else {
        files[path] = std::move(made);
      }
    }
    if (!file.outputs.empty()) {
      if (!file.error.empty()) problems.Add(file.source + ": " + file.error);
      continue;
    }
    if (file.error.empty() && !locations.insert(ToLower(file.target)).second) {
      file.error = "another file also becomes " + file.target;
    }
    if (kit_texts && file.original) kit_texts->emplace(file.source, *file.original);
    if (file.error.empty()) {
      files[file.target] = std::move(file.bytes);
    } else if (!kit_texts || !file.is_picture_fault) {
      problems.Add(file.source + ": " + file.error);
    }
  }
  JoinAtlases(files, problems);
  return files;
}

void WriteFiles(const std::string& folder, const Files& files) {
  fs::create_directories(folder);
  for (const auto& [name, bytes] : files) {
    const fs::path path = fs::path(folder) / name;
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    if (!file.write(bytes.data(), std::ssize(bytes)).flush()) throw std::runtime_error("cannot write " + path.string());
  }
}

bool IsScript(std::string_view path) { return ToLower(path).starts_with("lua/") && path.ends_with(".lua"); }

std::string_view ModuleOf(std::string_view script) { return script.substr(4, script.size() - 8); }

std::string ModuleFile(std::string_view module) { return ToLower(Replace(std::string(module), "/", "_")) + ".lua"; }

}  // namespace dusk::pack

/*
 * Gives the scripts static helpers for files, text and device queries, most of them thin layers
 * over `FileUtils`, `World` and `Device`. Icon files go through `IconPath`, which confines both
 * names before anything is read or written. `RecompressBundle` starts a routine that sends
 * `Recompress` to a worker, waits for it and then calls back. The login flag is the one piece of
 * state kept here, and it belongs to the current world.
 */
#include "app/util/game_utils.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "app/base/singleton.h"
#include "engine/container/framework.h"
#include "engine/core/operation.h"
#include "engine/core/system/clock.h"
#include "engine/core/system/codec.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/device/device.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/toolkit/text_widgets.h"

namespace dusk::app {
namespace {

// Names are in lower case because `GetColorFromStr` lowers its text before it searches here; an
// entry with a capital would not be found.
constexpr std::pair<std::string_view, std::string_view> kColorNames[] = {
    {"aqua", "#0FF"},      {"black", "#000"},        {"blue", "#00F"},      {"brown", "#A52A2A"},
    {"cyan", "#0FF"},      {"darkblue", "#0000A0"},  {"fuchsia", "#F0F"},   {"green", "#008000"},
    {"grey", "#808080"},   {"lightblue", "#ADD8E6"}, {"lime", "#0F0"},      {"magenta", "#F0F"},
    {"maroon", "#800000"}, {"navy", "#000080"},      {"olive", "#808000"},  {"orange", "#FFA500"},
    {"purple", "#800080"}, {"red", "#F00"},          {"silver", "#C0C0C0"}, {"teal", "#008080"},
    {"white", "#FFF"},     {"yellow", "#FF0"},
};

// Confinement takes two steps: the folder must lie inside the data folder, then the file inside
// that folder. An empty `folder_name` stands for the data folder itself.
std::string IconPath(std::string_view local_file_path, std::string_view folder_name) {
  const std::string& data = World::Current().DataFolder();
  const auto folder = folder_name.empty() ? data : PathInside(data, folder_name);
  if (!folder)
    throw BadValue::Must("folderName", "lie inside the data folder", Value(std::string(folder_name)).Description());
  const auto path = PathInside(*folder, local_file_path);
  if (!path)
    throw BadValue::Must("localFilePath", "lie inside its folder", Value(std::string(local_file_path)).Description());
  return *path;
}

/// Runs on a worker. The bundle is under one of its three names at every moment, and under its own at the end.
void Recompress(const std::string& path) {
  // Two at once on one bundle would delete each other's only copy.
  struct Turn : std::mutex {};
  // `Turn` is local, so this mutex is shared with no other code. It is one for all paths:
  // different bundles also wait for each other.
  const std::lock_guard<std::mutex> lock(Singleton<Turn>::Instance());
  const std::string original = path + "_COMPRESS_TEMP";
  const std::string plain = path + "_UNCOMPRESS_TEMP";
  // A bundle that is missing may have been left under the first of those by a process that was killed.
  FileUtils::RenameFile(path, original, true);
  const auto bytes = ReadFile(original);
  if (!bytes) return TessalLogger::LogError("找不到文件" + path);
  // 1F 8B opens a gzip stream. Without it, or when unpacking or writing throws, `rewritten` is
  // false and the original gets its name back.
  const bool rewritten =
      bytes->starts_with("\x1F\x8B") && Guarded([&] { WriteFile(plain, FileUtils::Decompress(*bytes)); });
  // This has to come before the two deletions, as the chosen file still bears a temporary name
  // that they would remove.
  FileUtils::RenameFile(rewritten ? plain : original, path, true);
  FileUtils::SafelyDeleteFile(original);
  FileUtils::SafelyDeleteFile(plain);
}

// `path` and `done` are taken by value because the routine outlives the call that starts it. The
// worker's result is ignored, so a failure also finishes `work` and reaches `done`.
Routine RecompressThenCall(std::string path, Action done) {
  const auto work = New<Operation>();
  World::Current().RunInBackground([path] { return Guarded([&] { Recompress(path); }); },
                                   [work](bool) { work->Finish(); });
  co_yield work;
  done();
}

}  // namespace

bool GameUtils::IsLogined() { return WorldLocal<GameUtils>().is_logined_; }
void GameUtils::SetIsLogined(bool logined) { WorldLocal<GameUtils>().is_logined_ = logined; }

void GameUtils::InitData() { FileUtils::SetData("PlayerPrefs/FirstEnter", "true"); }

std::string GameUtils::Decrypt(std::string_view content) {
  return FileUtils::Decrypt(content, FileUtils::DataFileKey());
}

std::string GameUtils::GetMD5HashFromFile(const std::string& path) {
  if (!FileUtils::ExistsFile(path)) TessalLogger::LogError("找不到文件" + path);
  return FileUtils::GetMD5HashFromFile(path);
}

void GameUtils::DelectFile(const std::string& path) {
  if (!std::filesystem::is_directory(path)) throw BadValue::Must("path", "name a folder", Value(path).Description());
  FileUtils::SafelyDeleteDir(path, true);
}

std::string GameUtils::GetDevText(const std::string& file) {
  return ReadFile(World::Current().PackageFolder() + "/../" + file).value_or("");
}

void GameUtils::SaveCustomIcon(std::string_view data, std::string_view local_file_path, std::string_view folder_name) {
  WriteFile(IconPath(local_file_path, folder_name), data);
}

std::string GameUtils::GetCustomIcon(std::string_view local_file_path, std::string_view folder_name) {
  const std::string path = IconPath(local_file_path, folder_name);
  // Makes the folder even when the read below fails and throws.
  FileUtils::MakeSureFileDirExists(path);
  if (auto bytes = ReadFile(path)) return std::move(*bytes);
  throw BadValue::Must("localFilePath", "name a file that can be read",
                       Value(std::string(local_file_path)).Description());
}

std::optional<std::vector<std::string>> GameUtils::SplitResPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  // Splits at the last slash: "ui/icons/a.png" gives "ui/icons" and "a.png", and "ui/" gives "ui"
  // and an empty name.
  if (slash != std::string::npos) return {{path.substr(0, slash), path.substr(slash + 1)}};
  TessalLogger::LogError(path.empty() ? "不正确的路径" : "不正确的路径 " + path);
  return std::nullopt;
}

void GameUtils::RecompressBundle(const std::string& path, Action done) {
  Framework::Instance()->StartRoutine(RecompressThenCall(path, std::move(done)));
}

std::string GameUtils::MD5(std::string_view text) { return ToHex(Hash(HashKind::Md5, text)); }

// Hashes UTF-16 units up to the first NUL, those at even places into one sum and those at odd
// places into the other. For "ab" they become 5381 * 33 ^ 97 = 177604 and 5381 * 33 ^ 98 = 177607.
// The sums are unsigned so that overflow wraps; empty text gives 371857150.
int32_t GameUtils::GetStringHashCode(std::string_view text) {
  std::array<uint32_t, 2> hashes = {5381, 5381};
  const std::u16string units = ToUtf16(text.substr(0, text.find('\0')));
  for (size_t i = 0; i < units.size(); ++i) hashes[i % 2] = (hashes[i % 2] * 33) ^ units[i];
  return static_cast<int32_t>(hashes[0] + hashes[1] * 1566083941U);
}

bool GameUtils::HasChar(const std::string& font_name, std::string_view text) {
  const auto named = WidgetFonts::Get(font_name);
  // An unknown or static font counts as unable to draw, even for empty text, which a dynamic font
  // passes.
  if (!named || !named->IsDynamic()) return false;
  Font& font = named->GetFont() ? *named->GetFont() : Font::Default();
  return std::ranges::all_of(ToCodePoints(text), [&](char32_t code) { return font.HasCharacter(code); });
}

Color GameUtils::GetColorFromStr(std::string_view text) {
  const std::string lower = ToLower(text);
  const auto* named = std::ranges::find(kColorNames, lower, [](const auto& entry) { return entry.first; });
  // "Red" is lowered, found and parsed as "#F00"; text that is no name is parsed as it stands.
  return Color::FromHex(named == std::end(kColorNames) ? text : named->second).value_or(Color::White());
}

int64_t GameUtils::GetTimeTicks() {
  constexpr int64_t kTicksAt1970 = 621'355'968'000'000'000;
  // A second is 1e7 ticks, so one second into 1970 gives 621355968010000000.
  return kTicksAt1970 + RoundToInt<int64_t>(Clock::Current().UtcSeconds() * 1e7);
}

bool GameUtils::IsTrueInLayer(int mask, int number) {
  // With mask 5, number 3 shifts by 2 and finds a set bit, while number 2 finds none. The shift
  // wraps at 32 to stay within the width: 33 tests the same bit as 1, and 0 tests the highest.
  return (static_cast<uint32_t>(mask) >> (static_cast<uint32_t>(number) - 1) % 32) & 1U;
}

std::string GameUtils::GetDeviceLanguage() { return Device::Current().Language(); }

std::string GameUtils::GetNetWorkState() {
  const Reachability network = Device::Current().Network();
  return network == Reachability::CarrierNetwork ? "4G" : network == Reachability::LocalNetwork ? "WIFI" : "UnKown";
}

Vector2 GameUtils::GetSafeAreaPos() {
  const Rect safe = Device::Current().SafeArea();
  return Vector2(World::Current().ScreenSize()) - Vector2(safe.width, safe.y);
}

void GameUtils::TestCrash() { std::abort(); }

void GameUtils::SetWebViewFrame(SceneObject& object, Rect frame) {
  const auto view = object.GetComponent<WebView>();
  if (!view) return LogError(Format("The web view component was not found on \"{0}\"", object.Name()));
  view->frame = frame;
}

}  // namespace dusk::app

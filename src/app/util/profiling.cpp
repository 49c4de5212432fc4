/*
 * Measures time and memory for the scripts. Stopwatches are handed out from a queue and put back
 * at its end, so they are reused in the order of their return. The memory report is put together
 * on each call from the device's figures for the process, the script engine's own count and the
 * tallies of textures and sounds.
 */
#include "app/util/profiling.h"

#include "app/lua/lua_system.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/system/clock.h"
#include "engine/core/text.h"
#include "engine/device/device.h"
#include "engine/render/resources/texture.h"

namespace dusk::app {

void CsWatchRunner::Start() {
  // A second `Start` while running keeps the first starting time.
  if (!started_at_) started_at_ = Clock::System().RealSeconds();
}

void CsWatchRunner::Stop() {
  // The total must be read before the start is cleared, or the running span would be lost.
  stopped_seconds_ = Seconds();
  started_at_.reset();
}

int64_t CsWatchRunner::GetCost() const { return Truncate<int64_t>(Seconds() * 1000); }

// Includes a span still running: 0.25 s stopped and 0.5 s since the last `Start` make `GetCost`
// 750.
double CsWatchRunner::Seconds() const {
  return stopped_seconds_ + (started_at_ ? Clock::System().RealSeconds() - *started_at_ : 0);
}

Ref<CsWatchRunner> CSWatchProfileTools::GetFromPool() {
  auto& list = WorldLocal<CSWatchProfileTools>().list_;
  if (list.empty()) return New<CsWatchRunner>();
  const Ref<CsWatchRunner> runner = list.front();
  list.pop_front();
  return runner;
}

void CSWatchProfileTools::ReturnToPool(CsWatchRunner& runner) {
  WorldLocal<CSWatchProfileTools>().list_.emplace_back(runner);
}

std::string CustomMemoryProfile::GetMemInfo() const {
  const MemoryUse process = Device::Current().Memory();
  const auto lua = Facade<ILuaSystem>::That();
  const auto scripts = static_cast<int64_t>(lua && lua->LuaEnv() ? lua->LuaEnv()->BytesInUse() : 0);
  const auto graphics = static_cast<int64_t>(MemoryTally<Texture>::TotalBytes());
  const auto sounds = static_cast<int64_t>(MemoryTally<AudioClip>::TotalBytes());
  // Scripts, textures and sounds have one figure each, which serves for both their allocated and
  // used lines.
  const std::pair<const char*, int64_t> lines[] = {
      {"所有分配内存 {0}", process.reserved},
      {"Duskreach分配内存: {0}", process.heap_reserved},
      {"GFX内存  {0}", graphics},
      {"Lua分配内存 {0}", scripts},
      {"音效分配内存 {0}", sounds},
      {"===System Used {0}===", scripts},
      {"所有实际占用内存 {0}", process.resident},
      {"Duskreach使用内存: {0}", process.heap_used},
      {"Lua使用占用 {0}", scripts},
      {"GFX内存  {0}", graphics},
      {"音效使用内存 {0}", sounds},
  };
  std::string report;
  for (const auto& [pattern, bytes] : lines) report += Format(pattern, static_cast<float>(bytes) / size_scale) + "\n";
  return report;
}

}  // namespace dusk::app

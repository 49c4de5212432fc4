// What a drawn frame costs on the busiest views of the sample, through the real OpenGL ES device: the draw calls of
// the worst frame, the allocations of the median frame, and the main thread's time against the same frames with their
// draw lists built and not submitted, and the calls into the driver of the median drawn frame. Without a graphics card,
// Mesa's driver that throws the calls away stands in. Under callgrind each measured frame's counts are written out at
// its end, named by its view and frame, so that a spike can be set beside a usual frame.

#include <time.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/lua/lua_system.h"
#include "engine/core/maths/random.h"
#include "engine/core/system/files.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/scene/preferences.h"
#include "host/application.h"
#include "host/gl/gl_device.h"
#include "host/gl/gl_window.h"
#include "measure.h"

namespace dusk {
namespace {

constexpr float kFrameSeconds = 1.0f / 20;
/// Frames measured on each view, half of them drawn; the view goes on changing as it does in play.
constexpr int kFrames = 120;

/// The main thread's processor time, which the rest of the machine disturbs less than the clock on the wall.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values) {
  std::ranges::nth_element(values, values.begin() + static_cast<ptrdiff_t>(values.size() / 2));
  return values[values.size() / 2];
}

/// Hands the draw lists on to the real device, or, while `submits` is off, drops them once they are built.
class Switch final : public GraphicsDevice {
 public:
  explicit Switch(GraphicsDevice& device) : device_(device) {}

  void Draw(const RenderPass& pass) override {
    if (submits) device_.Draw(pass);
  }
  void Prepare(const Material* material) override { device_.Prepare(material); }
  Image Read(const RenderTexture* source) override { return device_.Read(source); }
  void EndFrame() override {
    if (submits) device_.EndFrame();
  }
  bool Supports(RenderTextureFormat format) const override { return device_.Supports(format); }

  bool submits = true;

 private:
  GraphicsDevice& device_;
};

struct ViewFigures {
  int worst_calls = 0;
  double allocations = 0;
  double ratio = 0;
  double worst_over_median = 0;
  /// Which of the view's frames that was, counting the undrawn ones.
  int worst_frame = 0;
  double drawn_ms = 0;
  double gl_calls = 0;
  /// The vertices, indexes and instance models that the median drawn frame sent to the card.
  double vertex_bytes = 0;
  /// Programs compiled during the view's frames: each one is a hitch.
  int compiles = 0;
};

/// Boots the application on the sample, walks the scenarios' views and measures frames at each.
class ViewWalk {
 public:
  ViewWalk()
      : window_(PrepareDriver()),
        gl_(window_->Gl()),
        device_(gl_),
        application_({.data_folder = folder_.Path() + "/data",
                      .package_folder = DUSK_SAMPLE_PACKAGE,
                      .screen_size = {720, 1280},
                      .repeatable = true}) {
    Graphics::SetDevice(&device_);
  }
  ~ViewWalk() { Graphics::SetDevice(nullptr); }
  ViewWalk(const ViewWalk&) = delete;
  ViewWalk& operator=(const ViewWalk&) = delete;

  std::map<std::string, ViewFigures> Run() {
    Preferences::SetInt("OpeningSeen", 1);
    while (!application_.HasStarted()) Frame(1.0f / 60);
    const Ref<Interpreter> lua = Facade<app::ILuaSystem>::That()->LuaEnv();
    lua->Globals().Set("drive", Calls());
    // The views' script loads its helpers as the scenarios do, from their folder.
    const std::filesystem::path was = std::filesystem::current_path();
    const ScopeExit back([&] { std::filesystem::current_path(was); });
    std::filesystem::current_path(DUSK_SCENARIOS);
    lua->Globals().Set("FRAMES", kFrames);
    lua->DoString(R"(
      function drive.wait(test, seconds)
        for _ = 1, math.ceil((seconds or 10) * 60) do
          if test() then return end
          drive.frames(1)
        end
        error("still waiting", 2)
      end
      dofile("lib/views.lua").Visit(function(name, stir)
        for frame = 1, FRAMES do
          if stir then stir(frame) end
          drive.measure_frame(name)
        end
        drive.report(name)
      end)
    )",
                  "views");
    return std::move(figures_);
  }

 private:
  static std::unique_ptr<GlWindow> PrepareDriver() {
    // Where there is no graphics card, the calls go through Mesa to a driver that throws them away.
    setenv("GALLIUM_NOOP", "1", 0);
    return std::make_unique<GlWindow>(GlWindow::Options{.offscreen = true});
  }

  void Frame(float seconds) {
    clock_.Advance(seconds);
    application_.RunFrame(seconds);
  }

  Table Calls() {
    return Table::Map({
        {"frames", ToValue(Callback<void(int, std::optional<float>)>([this](int count, std::optional<float> seconds) {
           for (int i = 0; i < count; ++i) Frame(seconds.value_or(1.0f / 60));
         }))},
        {"touch", ToValue(Callback<void(int, float, float, bool)>(
                      [](int finger, float x, float y, bool down) { Input::FeedTouch(finger, {x, y}, down); }))},
        {"logs", ToValue(Callback<std::vector<std::string>()>([] { return std::vector<std::string>(); }))},
        {"measure_frame",
         ToValue(Callback<void(const std::string&)>([this](const std::string& view) { MeasureFrame(view); }))},
        {"report", ToValue(Callback<void(const std::string&)>([this](const std::string& name) { Report(name); }))},
        {"data", application_.GetWorld().DataFolder()},
    });
  }

  /// One frame of a view, drawn or not by turns, so that both see the view as it goes on.
  void MeasureFrame(const std::string& view) {
    if (frame_ == 0) compiled_before_ = gl_.Counts().compiled_programs;
    device_.submits = frame_ % 2 == 0;
    const size_t allocated = AllocationCount();
    const size_t vertices_sent = gl_.Counts().vertex_bytes;
    if (callers_) TraceAllocations(device_.submits);
    CALLGRIND_ZERO_STATS;
    const double start = ThreadSeconds();
    Frame(kFrameSeconds);
    const double seconds = ThreadSeconds() - start;
    if (RUNNING_ON_VALGRIND) {
      // On the stack, so that the frame's allocations stay as they are counted.
      std::array<char, 96> label{};
      std::snprintf(label.data(), label.size(), "%s %03d %s", view.c_str(), frame_,
                    device_.submits ? "drawn" : "built");
      CALLGRIND_DUMP_STATS_AT(label.data());
    }
    if (callers_) TraceAllocations(false);
    const bool drawn = std::exchange(device_.submits, true);
    ++frame_;
    if (!drawn) return undrawn_.push_back(seconds);
    if (drawn_.empty() || seconds > std::ranges::max(drawn_)) worst_frame_ = frame_ - 1;
    drawn_.push_back(seconds);
    allocations_.push_back(static_cast<double>(AllocationCount() - allocated));
    gl_calls_.push_back(static_cast<double>(gl_.LastFrameCalls()));
    vertex_bytes_.push_back(static_cast<double>(gl_.Counts().vertex_bytes - vertices_sent));
    worst_calls_ = std::max(worst_calls_, Graphics::DrawCallCount());
  }

  void Report(const std::string& name) {
    if (callers_) {
      WriteAllocationCallers(callers_.get(), name, static_cast<int>(drawn_.size()));
      std::fprintf(callers_.get(), "== %s: allocations in each drawn frame:", name.c_str());
      for (const double count : allocations_) std::fprintf(callers_.get(), " %.0f", count);
      std::fprintf(callers_.get(), "\n");
    }
    const double median = Median(drawn_);
    const int compiled = gl_.Counts().compiled_programs;
    figures_[name] = {.worst_calls = worst_calls_,
                      .allocations = Median(allocations_),
                      .ratio = median / Median(undrawn_),
                      .worst_over_median = std::ranges::max(drawn_) / median,
                      .worst_frame = worst_frame_,
                      .drawn_ms = median * 1000,
                      .gl_calls = Median(gl_calls_),
                      .vertex_bytes = Median(vertex_bytes_),
                      .compiles = compiled - std::exchange(compiled_before_, compiled)};
    drawn_.clear();
    gl_calls_.clear();
    vertex_bytes_.clear();
    undrawn_.clear();
    allocations_.clear();
    worst_calls_ = frame_ = worst_frame_ = 0;
  }

  /// Where each view's allocations are given by their callers, when `DUSK_BENCH_CALLERS` names a file.
  static FILE* OpenCallers() {
    const char* path = std::getenv("DUSK_BENCH_CALLERS");
    return path && *path ? std::fopen(path, "w") : nullptr;
  }

  TemporaryFolder folder_;
  VirtualClock clock_;
  std::unique_ptr<FILE, int (*)(FILE*)> callers_{OpenCallers(), &std::fclose};
  std::unique_ptr<GlWindow> window_;
  GlDevice& gl_;
  Switch device_;
  Application application_;
  std::map<std::string, ViewFigures> figures_;
  std::vector<double> drawn_, undrawn_, allocations_, gl_calls_, vertex_bytes_;
  int worst_calls_ = 0;
  int frame_ = 0;
  int worst_frame_ = 0;
  int compiled_before_ = 0;
};

const std::map<std::string, ViewFigures>& Figures() {
  static const std::map<std::string, ViewFigures> figures = [] {
    Random::Seed(1);
    return ViewWalk().Run();
  }();
  return figures;
}

void DrawView(benchmark::State& state, const std::string& name) {
  const auto found = Figures().find(name);
  if (found == Figures().end()) return state.SkipWithError("the view was never reached");
  for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(found->second);
  const ViewFigures& figures = found->second;
  state.counters["draw_calls"] = figures.worst_calls;
  state.counters["allocs"] = figures.allocations;
  state.counters["ratio"] = figures.ratio;
  state.counters["worst"] = figures.worst_over_median;
  state.counters["worst_frame"] = figures.worst_frame;
  state.counters["drawn_ms"] = figures.drawn_ms;
  state.counters["gl_calls"] = figures.gl_calls;
  state.counters["vertex_bytes"] = figures.vertex_bytes;
  state.counters["compiles"] = figures.compiles;
}

const bool registered = [] {
  for (const char* name : {"world_far", "world_panning", "world_near", "city", "squad_melee", "battle_ultimate",
                           "keep_rest", "keep_move"}) {
    benchmark::RegisterBenchmark((std::string("Draw/") + name).c_str(), DrawView, std::string(name))->Iterations(1);
  }
  return true;
}();

}  // namespace
}  // namespace dusk

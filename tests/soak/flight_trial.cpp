// The world screen of the sample under a restless player: the camera is dragged, thrown, pinched, wheeled, zoomed to
// every level, jumped and tapped, while the scripts hand the map new territories, fog and troops at any frame, the
// city's roads change under its traffic, and the game restarts. Wherever the camera goes it stays in its bounds, and
// wherever it comes to rest the streamers show the chunks under the view.

#include <random>

#include "engine/core/maths/random.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/scene/scene_object.h"
#include "soak/sample_trial.h"
#include "world/camera/world_camera.h"
#include "world/map/chunk_manager.h"

namespace dusk::soak {
namespace {

constexpr int kFrames = 2400;
constexpr Vector2Int kScreen{720, 1280};
/// Frames that the camera must keep still before the streamers are held to the view, and then the frames that they
/// have to show what it covers: they bring a few pieces a frame.
constexpr int kRestFrames = 4;
constexpr int kCatchUpFrames = 60;
/// The streamers of the world screen, each a `ChunkManager`.
constexpr const char* kStreamers[] = {"Root/Map/Ground", "Root/Map/Water", "Root/Map/Hills", "Root/Map/Roads",
                                      "Root/Map/Objects"};

/// What the scripts do to the map in flight, each by a number from the trial's draws. They run in the screen's
/// interpreter, which a restart replaces, so each part finds what it needs anew.
constexpr std::string_view kChanges = R"(
  local what, a, b, c, d = ...
  local Screens = require("Screens")
  local screen = Screens.current
  if what == "claim" then
    require("World/Territory").Claim(a % 2200, b % 2200, c % 5 - 1 + (c % 7 == 0 and 10000 or 0), d % 13 + 1)
  elseif what == "lift" then
    screen.fog:Lift({x = a % 2200 - 1100, z = b % 2200 - 1100}, {x = a % 2200 - 1100 + c % 60, z = b % 2200 - 1100 + d % 60})
    screen.fog:Draw()
  elseif what == "fog data" then
    local words = {}
    for i = 1, 625 do words[i] = (a * i * 2654435761 + b) ~ (c << (i % 32)) end
    screen.fog.system:SetFogData(words)
  elseif what == "select" then
    if a % 3 == 0 then screen.fog:Unselect() else screen.fog:Select({x = b % 200 - 100, z = c % 200 - 100}) end
  elseif what == "march" then
    if a % 4 == 0 then screen.fog:Halt() else screen.fog:MarchTo((b % 600) / 10) end
  elseif what == "add troop" then
    local Troops = require("World/Troops")
    local troop = Native.SceneObject.Instantiate(Troops.troop, Troops.troop.Transform.Parent)
    troop.Transform.LocalPosition = {x = a % 40 - 20, y = 0, z = b % 40 - 20}
    local formation = troop:GetComponent(Native.Formation)
    formation:InitRand(c, false)
    formation:SetState(({"Run", "Shoot", "Idle"})[d % 3 + 1], 0.2)
    Flight.troops[#Flight.troops + 1] = troop
  elseif what == "wound" then
    local troop = Flight.troops[a % (#Flight.troops + 1)]
    local formation = troop and troop:GetComponent(Native.Formation) or require("World/Troops").formation
    formation:SetHealth((b % 11) / 10, (c % 5) / 4)
  elseif what == "move troop" and #Flight.troops > 0 then
    local troop = Flight.troops[a % #Flight.troops + 1]
    troop:GetComponent(Native.Formation):MoveToPos({x = b % 40 - 20, y = 0, z = c % 40 - 20}, (d % 8) / 4)
  elseif what == "remove troop" and #Flight.troops > 0 then
    table.remove(Flight.troops, a % #Flight.troops + 1):Destroy()
  elseif what == "paths" then
    -- Between points of the troops' ground and off it; the answers come in later frames, or never once the mesh is
    -- cleared.
    local Troops = require("World/Troops")
    for i = 1, a % 4 + 1 do
      Native.Recast.FindPathAsync(Troops.mesh, {x = (b * i) % 30 - 15, y = (c * i) % 30 - 5},
        {x = (d * i) % 30 - 15, y = (a * i) % 30 - 5}, function(text) Flight.paths = (Flight.paths or 0) + 1 end)
    end
  elseif what == "new mesh" then
    local Troops = require("World/Troops")
    Native.Recast.RecastClear()
    local size = a % 20 + 4
    local floor = {{x = -size, y = 0, z = -size}, {x = -size, y = 0, z = size}, {x = size, y = 0, z = size},
      {x = size, y = 0, z = -size}}
    Troops.mesh = Native.Recast.LoadMesh(Native.NavMesh.Build(floor, {0, 1, 2, 0, 2, 3}):Save())
  elseif what == "roads" then
    local size = a % 5 + 5
    local cells = {}
    for row = 1, size do
      local line = {}
      for col = 1, size do line[col] = ((b + row * 31 + col * 17) * (c + row * col)) % 5 < 2 and "#" or "." end
      cells[row] = table.concat(line)
    end
    screen.traffic.mapSetting.size = {x = size, y = size}
    screen:SetRoads(cells)
  elseif what == "zoom" then
    Native.WorldCamera.Instance:StartZoom(a % 3, (b % 8) / 8, function() end)
  elseif what == "jump" then
    -- Also far past the edge of the map, where the camera must stop at its bounds.
    Native.WorldCamera.Instance:SetCameraPosByViewPos({x = a % 3000 - 1500, y = 0, z = b % 3000 - 1500},
      {x = 0, y = 0, z = 0}, true)
  end
)";

/// Which screen the flight is on, and whether it may act there.
constexpr std::string_view kWhere = R"(
  local Screens = require("Screens")
  local screen = Screens.current
  if not screen or Screens.changing then return "between screens" end
  -- The troops that the flight added, which go with the screen.
  if not Flight or Flight.screen ~= screen then Flight = {screen = screen, troops = {}} end
  return screen.name
)";

/// How many chunks in view lack what their tables give them.
constexpr std::string_view kMissing = R"(return require("World/Map").Missing())";

/// Decides what happens before each frame.
class Pilot {
 public:
  explicit Pilot(int seed) : random_(static_cast<uint32_t>(seed)) {}

  int Below(int limit) { return static_cast<int>(random_() % static_cast<uint32_t>(limit)); }
  bool OneIn(int count) { return Below(count) == 0; }
  int64_t Any() { return static_cast<int64_t>(random_() & 0x7fffffff); }
  template <class T>
  T AnyOf(std::initializer_list<T> choices) {
    return std::data(choices)[Below(static_cast<int>(choices.size()))];
  }
  Vector2 AnyPoint() {
    const Vector2Int size = World::Current().ScreenSize();
    return {static_cast<float>(Below(size.x)), static_cast<float>(Below(size.y))};
  }
  Vector2 AnyStep(int most) {
    return {static_cast<float>(Below(2 * most + 1) - most), static_cast<float>(Below(2 * most + 1) - most)};
  }
  float FrameSeconds() { return AnyOf({1.0f / 60, 1.0f / 30, 1.0f / 30, 1.0f / 20, OneIn(30) ? 0.5f : 0.05f}); }

 private:
  std::mt19937 random_;
};

/// A gesture of one or two fingers, fed a frame at a time.
struct Gesture {
  std::array<Vector2, 2> points;
  std::array<Vector2, 2> steps;
  int fingers = 0;
  /// Frames until the fingers are lifted.
  int left = 0;

  bool IsOn() const { return left > 0; }
  void Feed() {
    --left;
    for (int finger = 0; finger < fingers; ++finger) {
      points[size_t(finger)] += steps[size_t(finger)];
      Input::FeedTouch(finger, points[size_t(finger)], left > 0);
    }
  }
};

class FlightTrial final : public SampleTrial {
 public:
  FlightTrial() { Reset(); }

  std::string Play(int seed, Tally& tally) override {
    Random::Seed(seed);
    Pilot pilot(seed);
    ShowWorld();
    Gesture gesture;
    int still = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      const std::string where = Where();
      ++tally["frames " + where];
      if (where == "Title" && pilot.OneIn(20)) ShowWorld();
      if (where == "World") {
        if (!gesture.IsOn()) MoveCamera(pilot, gesture, tally);
        if (pilot.OneIn(6)) ChangeMap(pilot, tally);
        if (pilot.OneIn(900)) {
          Lua(R"(require("Screens").Show("City"))");
          ++tally["visits to the city"];
        }
      } else if (where == "City" && pilot.OneIn(8)) {
        Change(pilot, "roads", tally);
        if (pilot.OneIn(10)) ShowWorld();
      }
      if (gesture.IsOn()) gesture.Feed();
      if (pilot.OneIn(1500) && Restart()) ++tally["restarts"];
      const Placement before = Placed();
      game_.Frames(1, pilot.FrameSeconds());
      if (where != "World" || Where() != "World") {
        still = 0;
        continue;
      }
      const Placement after = CheckBounds();
      still = after == before && !gesture.IsOn() && !Camera()->IsMoveing() ? still + 1 : 0;
      if (still == kRestFrames) {
        CheckStreaming(pilot);
        ++tally["rests checked"];
      }
    }
    Reset();
    // The screen's loads finish in their own time, so a second play of a seed is another flight.
    return {};
  }

  /// A path asked before its mesh was cleared answers empty, and the worker logs why.
  bool Expects(std::string_view error) const override {
    return error.find("must name a loaded navigation mesh") != std::string_view::npos;
  }

 private:
  struct Placement {
    Vector3 center;
    float dxf = 0;
    bool operator==(const Placement&) const = default;
  };

  static Ref<world::WorldCamera> Camera() { return world::WorldCamera::Instance(); }
  static Value Lua(std::string_view source) {
    return Facade<app::ILuaSystem>::That()->LuaEnv()->DoString(source, "flight");
  }
  std::string Where() const { return game_.HasStarted() ? ToText(Lua(kWhere)) : "starting"; }

  static void ShowWorld() { Lua(R"(require("Screens").Show("World"))"); }

  /// Now and then a gesture, a zoom or a jump.
  static void MoveCamera(Pilot& pilot, Gesture& gesture, Tally& tally) {
    switch (pilot.Below(24)) {
      case 0:
      case 1:
      case 2:
        // A drag, thrown at its end when its steps are long.
        gesture = {.points = {pilot.AnyPoint()}, .steps = {pilot.AnyStep(pilot.AnyOf({3, 15, 40}))}, .fingers = 1};
        gesture.left = 2 + pilot.Below(14);
        ++tally["drags"];
        return;
      case 3: {
        const Vector2 center = pilot.AnyPoint();
        const Vector2 apart = pilot.AnyStep(200);
        const Vector2 step = apart * (pilot.OneIn(2) ? 0.05f : -0.04f);
        gesture = {.points = {center + apart, center - apart}, .steps = {step, -step}, .fingers = 2};
        gesture.left = 3 + pilot.Below(20);
        ++tally["pinches"];
        return;
      }
      case 4:
        // A tap glides the view to the ground under it.
        gesture = {.points = {pilot.AnyPoint()}, .fingers = 1, .left = 1 + pilot.Below(2)};
        ++tally["taps"];
        return;
      case 5:
        Input::FeedWheel(static_cast<float>(pilot.Below(9) - 4));
        ++tally["wheel turns"];
        return;
      case 6: return Change(pilot, "zoom", tally);
      case 7: return Change(pilot, "jump", tally);
      default: return;
    }
  }

  static void ChangeMap(Pilot& pilot, Tally& tally) {
    switch (pilot.Below(5)) {
      case 0: return Change(pilot, "claim", tally);
      case 1: return Change(pilot, pilot.AnyOf({"lift", "fog data", "select", "march"}), tally);
      case 2: return Change(pilot, pilot.AnyOf({"paths", "paths", "paths", "new mesh"}), tally);
      default: return Change(pilot, pilot.AnyOf({"add troop", "wound", "wound", "move troop", "remove troop"}), tally);
    }
  }

  static void Change(Pilot& pilot, std::string_view what, Tally& tally) {
    const std::string call =
        Format("(\"{0}\", {1}, {2}, {3}, {4})", what, pilot.Any(), pilot.Any(), pilot.Any(), pilot.Any());
    Lua(std::string("(function(...)\n").append(kChanges).append("\nend)").append(call));
    ++tally[std::string(what)];
  }

  static Placement Placed() {
    const Ref<world::WorldCamera> camera = Camera();
    return camera ? Placement{camera->ViewCenter(), camera->CameraDxF()} : Placement{};
  }

  /// The view centre keeps to the camera's boundary, and its zoom is a number.
  static Placement CheckBounds() {
    const Ref<world::WorldCamera> camera = Camera();
    if (!camera) throw std::runtime_error("the world screen has no camera");
    const Placement placed = Placed();
    const Vector2 center(placed.center.x, placed.center.z);
    constexpr float kSlack = 0.01f;
    if (!std::isfinite(placed.dxf) || placed.dxf <= 0) throw std::runtime_error(Format("the DxF is {0}", placed.dxf));
    if (center.x < camera->boundary_min.x - kSlack || center.x > camera->boundary_max.x + kSlack ||
        center.y < camera->boundary_min.y - kSlack || center.y > camera->boundary_max.y + kSlack) {
      throw std::runtime_error(Format("the camera looks at ({0}, {1}), outside its bounds", center.x, center.y));
    }
    return placed;
  }

  /// Each streamer covers the chunks under the corners and the centre of the view, shows every chunk of its
  /// rectangle, and soon has the pieces of each.
  void CheckStreaming(Pilot& pilot) {
    const Ref<world::WorldCamera> camera = Camera();
    // A hair inside the edges of the view, where rounding cannot put the ground in the next chunk.
    constexpr float kIn = 0.01f, kOut = 1 - kIn;
    std::vector<Vector3> ground;
    for (const Vector2& point :
         {Vector2(kIn, kIn), Vector2(kIn, kOut), Vector2(kOut, kOut), Vector2(kOut, kIn), Vector2(0.5f, 0.5f)}) {
      const auto [hit, at] = camera->CastPlane(camera->Cam()->ViewportPointToRay(point));
      if (hit) ground.push_back(at);
    }
    for (const char* path : kStreamers) {
      const Ref<SceneObject> object = SceneObject::Find(path);
      const Ref<world::ChunkManager> streamer = object ? object->GetComponent<world::ChunkManager>() : nullptr;
      if (!streamer || !streamer->mapSetting) throw std::runtime_error(Format("no streamer at {0}", path));
      const int count = streamer->ChunkCount();
      const Vector2Int low = streamer->LeftBottom(), high = streamer->RightTop();
      const size_t cells = static_cast<size_t>(high.x - low.x + 1) * static_cast<size_t>(high.y - low.y + 1);
      if (streamer->VisibleChunks().size() != cells) {
        throw std::runtime_error(
            Format("{0} shows {1} chunks of a rectangle of {2}", path, streamer->VisibleChunks().size(), cells));
      }
      const int tile = Truncate<int>(streamer->mapSetting->tileSize);
      for (const Vector3& point : ground) {
        const Vector2Int cell = streamer->TryGetGridPosByPoint(streamer->mapSetting->OriginPos(), point);
        const int col = Clamp(cell.x / tile / streamer->chunkSize, 0, count - 1);
        const int row = Clamp(cell.y / tile / streamer->chunkSize, 0, count - 1);
        const bool covered = low.y <= row && row <= high.y && low.x <= col && col <= high.x;
        if (!covered) {
          throw std::runtime_error(
              Format("{0} does not show chunk {1}, {2} under ({3}, {4}) at level {5}: it shows "
                     "columns {6} to {7}, rows {8} to {9}",
                     path, row, col, point.x, point.z, camera->CurrentLodLevel(), low.x, high.x, low.y, high.y));
        }
      }
    }
    int missing = 0;
    for (int frame = 0; frame < kCatchUpFrames; ++frame) {
      missing = static_cast<int>(Lua(kMissing).As<double>());
      if (missing == 0) return;
      game_.Frames(1, pilot.FrameSeconds());
      if (Where() != "World") return;
    }
    throw std::runtime_error(
        Format("{0} pieces still missing {1} frames after the camera stopped at ({2}, {3}), level {4}", missing,
               kCatchUpFrames, camera->ViewCenter().x, camera->ViewCenter().z, camera->CurrentLodLevel()));
  }

  /// Back to the title screen of a new player, once it is shown.
  void Reset() {
    SampleTrial::Reset(kScreen);
    for (int frame = 0; frame < 600 && Where() != "Title"; ++frame) game_.Frames(1);
  }
};

}  // namespace

std::unique_ptr<Trial> MakeFlightTrial() { return std::make_unique<FlightTrial>(); }

}  // namespace dusk::soak

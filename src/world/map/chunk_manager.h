#pragma once
// The base of every map streamer. The grid is cut into square chunks; whenever the world camera reports the ground
// under the corners of the view, the manager works out the rectangle of chunks that covers it plus a border, and tells
// its subclass which chunks left the rectangle, then which entered it, then that the pass is over.

#include <array>
#include <optional>

#include "engine/core/flat_set.h"
#include "engine/scene/component.h"
#include "world/camera/world_camera.h"
#include "world/map/map_setting.h"

namespace dusk::world {

class ChunkManager : public Component {
 public:
  /// What the chunk keys and a chunk's cells mean: chunks along an edge, cells along a chunk's edge, and the grid's
  /// columns. When it changes, what was shown is dropped and the grid streams afresh.
  struct Shape {
    int count = 0;
    int chunk_size = 0;
    int columns = 0;
    bool operator==(const Shape&) const = default;
  };

  /// The most cells along a chunk's edge: a chunk mesh holds a quad for each cell of its chunk.
  static constexpr int kMostChunkSize = 256;
  /// The most chunks along an edge of the grid that are streamed: a pass may look at each, and a chunk mesh manager
  /// keeps a slot for each.
  static constexpr int kMostChunksASide = 1024;
  /// The most chunks added on each side of the view.
  static constexpr int kMostBorder = 64;
  /// The most chunks across the view, each way, that a pass serves: a wider view is narrowed about its middle, so
  /// that a frame never has to fill more than this square and its border, whatever the camera shows.
  static constexpr int kMostSpan = 64;

  /// Chunks along an edge of the grid, from its columns: the streaming treats the grid as square.
  int ChunkCount() const;
  Shape GridShape() const;
  /// Moves the grid's centre, on a copy of the setting of its own, so that the stored asset never changes.
  void SetOriginPosition(Vector3 originPos);
  /// The signed distance of `point` from `origin` along each axis, in world units, rounded down.
  Vector2Int TryGetGridPosByPoint(Vector3 origin, Vector3 point) const;
  /// The camera's range event; the centre is not used. A hook that moves the view again has that pass run once this
  /// one is over, so that each pass sees a visible set that matches its rectangle.
  void OnRangeChange(Vector3 leftBottom, Vector3 leftTop, Vector3 rightTop, Vector3 rightBottom, Vector3 centerPos);
  /// Whether the chunk lies in the current rectangle.
  bool IsInChunk(int row, int col) const;
  const Ref<WorldCamera>& GetWorldCamera() const { return worldCamera; }
  Vector2Int LeftBottom() const { return _leftBottom; }
  Vector2Int RightTop() const { return _rightTop; }
  const FlatSet<int>& VisibleChunks() const { return _visibleChunks; }

  Ref<MapSetting> mapSetting;
  /// Cells along a chunk's edge.
  int chunkSize = 10;
  /// Chunks added to the view on every side.
  int borderSize = 0;
  /// Centres the grid under this object when it is made.
  bool IsGenByFog = false;

 protected:
  /// Once, when it is made, after the camera was found.
  virtual void OnCameraSetup() {}
  /// Each time it is enabled, after it listens to the camera.
  virtual void OnHandlerAdd() {}
  /// Each time it is disabled, after it stopped listening.
  virtual void OnHandlerRemove() {}
  /// At the end of every pass.
  virtual void OnVisibleChunksAdded() {}
  virtual void OnChunkVisible(int row, int col) = 0;
  virtual void OnChunkInvisible(int chunkRow, int chunkCol) = 0;
  /// In a pass that found the grid's shape changed, after every shown chunk was announced gone and before the grid
  /// streams afresh.
  virtual void OnGridReshaped() {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  Ref<WorldCamera> worldCamera;
  /// Lowest and highest chunk column (x) and row (y) in view, both included.
  Vector2Int _leftBottom{0, 0};
  Vector2Int _rightTop{0, 0};
  FlatSet<int> _visibleChunks;
  FlatSet<int> _needRemove;

 private:
  void Pass(const std::array<Vector3, 4>& corners);
  /// Tells the subclass that every shown chunk left, the keys read with the shape that made them.
  void DropShown(int count);

  /// The shape that the keys of the visible set were made with; none while nothing was streamed.
  std::optional<Shape> shown_shape_;
  /// The corners of a view that a hook asked for during a pass.
  std::optional<std::array<Vector3, 4>> pending_;
  bool in_pass_ = false;
  /// Whether the visible set is exactly the chunks of the rectangle `_leftBottom` .. `_rightTop`, as every pass that
  /// runs to its end leaves it.
  bool shows_rectangle_ = false;
};

}  // namespace dusk::world

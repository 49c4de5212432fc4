#pragma once
// Path and triangle queries on navigation meshes, answered on the main thread after a worker has run them: one queue
// for each mesh, and at most one query of a mesh running at a time.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <variant>

#include "app/base/singleton.h"
#include "engine/render/renderers.h"
#include "world/map/pathquery/recast.h"

namespace dusk::world {

/// A query that waits for, or has come back from, a worker.
struct Request {
  /// The mesh's handle.
  Recast::Handle Id = 0;
  virtual ~Request() = default;
};

struct PathRequest final : Request {
  Vector2 StartPoint;
  Vector2 EndPoint;
  dusk::Callback<void(std::string)> Callback;
  /// The callbacks of the same request made again while this one waited, answered after `Callback` in turn.
  std::vector<dusk::Callback<void(std::string)>> Followers;
  std::string Result;
};

struct TriRequest final : Request {
  dusk::Callback<void(std::vector<Vector3>)> Callback;
  std::vector<Vector3> Result;
};

/// The queries of one mesh. `TokenHold` is set while one of them runs.
struct MapHandler {
  Recast::Handle Id = 0;
  bool TokenHold = false;
  std::deque<std::shared_ptr<Request>> Requests;
  /// Names this handler, and no later one, so that an answer comes back only to the handler that sent its query.
  uint64_t serial = 0;
};

/// Registers itself as `Instance`. Without one, `Recast`'s asynchronous calls answer at once, empty.
///
/// A path request equal to one still waiting, on the same mesh and between the same points, is not queued again: it
/// waits for that one's answer, which both callbacks get. Once the first has started, the same request is queued anew.
/// A triangle request calls back twice: at once when it starts, with an empty list, then with the triangles. A
/// callback's error is logged. `Clear` forgets every mesh's queue, and the answers of the queries still running.
class RecastProvider final : public app::MonoSingleton<RecastProvider> {
 public:
  void FindPathAsync(Recast::Handle id, Vector2 start, Vector2 end, Callback<void(std::string)> callback);
  void GetTrianglesAsync(Recast::Handle id, Callback<void(std::vector<Vector3>)> callback);
  void Clear();
  /// The four numbers in their usual text, one after another.
  static std::string GetKey(Vector2 start, Vector2 end);

  /// How many meshes have queues; how many path requests wait.
  int HandlerCount() const { return static_cast<int>(_mapHandlers.size()); }
  int WaitingPaths() const { return static_cast<int>(_requestKepMap.size()); }

 protected:
  void Update() override;
  void OnApplicationQuit() override;

 private:
  /// Which waiting path requests there are. Numbers are compared as numbers, so 0 and -0 are one.
  struct PathKey {
    Recast::Handle id;
    std::array<float, 4> numbers;
    bool operator<(const PathKey& other) const;
  };
  struct Finished {
    uint64_t serial;
    std::shared_ptr<Request> request;
  };

  static std::optional<PathKey> KeyOf(Recast::Handle id, Vector2 start, Vector2 end);
  MapHandler& HandlerOf(Recast::Handle id);
  void HandBack();
  void HandOut();
  void Run(const MapHandler& handler, const std::shared_ptr<Request>& request);

  /// The path requests that wait in a queue, to which an equal request adds its callback.
  std::map<PathKey, std::weak_ptr<PathRequest>> _requestKepMap;
  std::vector<MapHandler> _mapHandlers;
  /// Answers that came back; the workers' side is the world's hand-over, which runs on the main thread.
  std::deque<Finished> _queue;
  uint64_t last_serial_ = 0;
};

/// Shows the triangles of a mesh in its object's `MeshFilter`, for looking at.
class RecastAreaDebug final : public Component {
 public:
  void SetDebugAreaId(Recast::Handle id);
};

}  // namespace dusk::world

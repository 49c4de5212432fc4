/*
 * Queues path and triangle queries by mesh handle, runs them in the background and delivers the
 * answers from Update. Each handle has a MapHandler that lets one query run at a time, marked by
 * TokenHold. HandOut starts the next waiting request, Run sends it off, its completion puts it in
 * _queue, and HandBack frees the handler and calls the callbacks. Equal path requests that are
 * still waiting share one query. Handlers are recognised by serial, so an answer that arrives
 * after Clear finds no handler and is dropped.
 */
#include "world/map/pathquery/recast_provider.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/navigation/nav_mesh_table.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/scene_object.h"

namespace dusk::world {
namespace {

/// What a worker's query gives: a path's text or a mesh's corners. Empty when the query failed, which is logged as
/// the member that asked for it refuses it: "Recast.FindPathAsync: handle must name a loaded navigation mesh, got 0".
template <class Result, class Query>
Result Answer(std::string_view member, const Query& query) {
  // Nothing derived from std::exception leaves the query, and a failed one still yields a result,
  // so its completion can run and HandBack can free the handler. The general catch has to stay
  // last, as it would take std::invalid_argument too.
  try {
    return query();
  } catch (const BadValue& error) {
    LogError(Format("Recast.{0}: {1}", member, error.what()));
  } catch (const std::invalid_argument& error) {
    LogError(Format("Recast.{0}: {1}", member, error.what()));
  } catch (const std::exception& error) {
    LogException(error);
  }
  return Result{};
}

}  // namespace

// Orders by handle first, then by the first number that differs; equal keys give false both ways,
// as a map requires. NaN would break this order, which is why KeyOf gives no key for it.
bool RecastProvider::PathKey::operator<(const PathKey& other) const {
  if (id != other.id) return id < other.id;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] != other.numbers[i]) return numbers[i] < other.numbers[i];
  }
  return false;
}

std::optional<RecastProvider::PathKey> RecastProvider::KeyOf(Recast::Handle id, Vector2 start, Vector2 end) {
  PathKey key{id, {start.x, start.y, end.x, end.y}};
  for (float& number : key.numbers) {
    if (std::isnan(number)) return std::nullopt;  // equal to nothing, so never a duplicate
    if (number == 0) number = 0;                  // -0 is 0
  }
  return key;
}

// Joins the four numbers with nothing between them. Duplicate requests are not matched by this
// text but by PathKey, which compares the numbers themselves.
std::string RecastProvider::GetKey(Vector2 start, Vector2 end) {
  return Format("{0}{1}{2}{3}", start.x, start.y, end.x, end.y);
}

MapHandler& RecastProvider::HandlerOf(Recast::Handle id) {
  for (MapHandler& handler : _mapHandlers) {
    if (handler.Id == id) return handler;
  }
  // The serial grows with each handler made, so one created for the same handle after a Clear is
  // not mistaken for the old one.
  return _mapHandlers.emplace_back(MapHandler{.Id = id, .serial = ++last_serial_});
}

void RecastProvider::FindPathAsync(Recast::Handle id, Vector2 start, Vector2 end,
                                   Callback<void(std::string)> callback) {
  const auto key = KeyOf(id, start, end);
  if (key) {
    // Joins a request only while it waits: HandOut removes the key when the query starts, and a
    // later call then queues a new one. The map holds weak pointers and so does not keep a request
    // alive by itself.
    if (const auto waiting = _requestKepMap.find(*key); waiting != _requestKepMap.end()) {
      if (const std::shared_ptr<PathRequest> first = waiting->second.lock()) {
        first->Followers.push_back(std::move(callback));
        return;
      }
    }
  }
  auto request = std::make_shared<PathRequest>();
  request->Id = id;
  request->StartPoint = start;
  request->EndPoint = end;
  request->Callback = std::move(callback);
  if (key) _requestKepMap.insert_or_assign(*key, request);
  HandlerOf(id).Requests.push_back(std::move(request));
}

// Not matched against waiting requests: two calls for the same handle run two queries.
void RecastProvider::GetTrianglesAsync(Recast::Handle id, Callback<void(std::vector<Vector3>)> callback) {
  auto request = std::make_shared<TriRequest>();
  request->Id = id;
  request->Callback = std::move(callback);
  HandlerOf(id).Requests.push_back(std::move(request));
}

// Waiting and finished requests go without their callbacks being called. Queries already running
// go on, but their serials no longer match a handler.
void RecastProvider::Clear() {
  _queue.clear();
  _mapHandlers.clear();
  _requestKepMap.clear();
}

void RecastProvider::Update() {
  // First, so that a handler freed by an answer can start its next request in the same frame.
  HandBack();
  HandOut();
}

void RecastProvider::OnApplicationQuit() {
  Clear();
  MonoSingleton::OnApplicationQuit();
}

void RecastProvider::HandBack() {
  while (!_queue.empty() && !IsEnded()) {
    // Taken out of the queue before any callback runs, because a callback may call Clear and empty
    // it.
    const Finished finished = std::move(_queue.front());
    _queue.pop_front();
    const auto handler = std::ranges::find(_mapHandlers, finished.serial, &MapHandler::serial);
    if (handler == _mapHandlers.end()) continue;  // its handler was cleared away
    // Freed before the callbacks, which may add or clear handlers; the iterator is not used after
    // this.
    handler->TokenHold = false;
    if (auto* path = dynamic_cast<PathRequest*>(finished.request.get())) {
      // Each callback on its own: one that fails leaves the others their answer.
      Guarded([&] {
        if (path->Callback) path->Callback(path->Result);
      });
      // The list cannot grow during the loop, since the request lost its key when it was handed
      // out.
      for (const auto& follower : path->Followers) {
        Guarded([&] {
          if (follower) follower(path->Result);
        });
      }
    } else if (auto* triangles = dynamic_cast<TriRequest*>(finished.request.get())) {
      Guarded([&] {
        if (triangles->Callback) triangles->Callback(triangles->Result);
      });
    }
  }
}

void RecastProvider::HandOut() {
  // By index: a callback may add handlers, which wait for the next frame, or clear them all.
  const size_t count = _mapHandlers.size();
  for (size_t i = 0; i < count && i < _mapHandlers.size() && !IsEnded(); ++i) {
    MapHandler& handler = _mapHandlers[i];
    if (handler.TokenHold || handler.Requests.empty()) continue;
    std::shared_ptr<Request> request = std::move(handler.Requests.front());
    handler.Requests.pop_front();
    handler.TokenHold = true;
    // Copied because the reference may no longer be valid after the callback below.
    const uint64_t serial = handler.serial;
    if (auto* path = dynamic_cast<PathRequest*>(request.get())) {
      if (const auto key = KeyOf(path->Id, path->StartPoint, path->EndPoint)) _requestKepMap.erase(*key);
    } else if (auto* triangles = dynamic_cast<TriRequest*>(request.get())) {
      // A triangle request is called back twice: now with an empty list, and again with the
      // corners once the query is done.
      Guarded([&] {
        if (triangles->Callback) triangles->Callback({});
      });
      // The callback may have cleared the handlers away; its query is then dropped with them.
      if (std::ranges::find(_mapHandlers, serial, &MapHandler::serial) == _mapHandlers.end()) continue;
    }
    // Looked up again by index. Handlers are only appended or cleared together, so one that is
    // still present is still at i.
    Run(_mapHandlers[i], request);
  }
}

void RecastProvider::Run(const MapHandler& handler, const std::shared_ptr<Request>& request) {
  // The worker shares ownership of the table, so it outlives the query. The provider is held
  // weakly, and an answer that finds it gone is dropped.
  const std::shared_ptr<NavMeshTable> table = NavMeshTable::Current();
  const Weak<RecastProvider> self = GetComponent<RecastProvider>();
  const uint64_t serial = handler.serial;
  if (auto* path = dynamic_cast<PathRequest*>(request.get())) {
    // The extents are read now, while the capture is made, so a later SetExtents does not affect a
    // query already sent.
    World::Current().RunInBackground(
        [table, id = path->Id, extents = Recast::Extents(), start = path->StartPoint, end = path->EndPoint] {
          return Answer<std::string>("FindPathAsync",
                                     [&] { return Recast::FindPath(*table, id, extents, start, end, false); });
        },
        [self, serial, request](std::string result) {
          static_cast<PathRequest&>(*request).Result = std::move(result);
          // Only queued here; the callbacks wait for HandBack in Update.
          if (self) self->_queue.push_back({serial, request});
        });
  } else {
    World::Current().RunInBackground(
        [table, id = request->Id] {
          return Answer<std::vector<Vector3>>("GetTrianglesAsync",
                                              [&] { return Recast::RecastGetTriangles(*table, id); });
        },
        [self, serial, request](std::vector<Vector3> result) {
          static_cast<TriRequest&>(*request).Result = std::move(result);
          if (self) self->_queue.push_back({serial, request});
        });
  }
}

void RecastAreaDebug::SetDebugAreaId(Recast::Handle id) {
  const Weak<RecastAreaDebug> self = GetComponent<RecastAreaDebug>();
  // With a provider this runs first with no corners, which sets an empty mesh, and then with the
  // real ones. The component may be gone by then, hence the weak reference.
  Recast::GetTrianglesAsync(id, [self](const std::vector<Vector3>& corners) {
    if (!self) return;
    const Ref<Mesh> mesh = New<Mesh>();
    // Corners are not shared between triangles, so the indices simply count up. The division
    // rounds down to whole triangles: 7 corners would give 6 indices.
    std::vector<int> triangles(corners.size() / 3 * 3);
    for (size_t i = 0; i < triangles.size(); ++i) triangles[i] = static_cast<int>(i);
    mesh->SetVertices(corners);
    mesh->SetTriangles(std::move(triangles));
    Ref<MeshFilter> filter = self->GetComponent<MeshFilter>();
    if (!filter) filter = self->GetSceneObject().AddComponent<MeshFilter>();
    filter->mesh = mesh;
  });
}

}  // namespace dusk::world

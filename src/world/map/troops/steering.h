#pragma once
// Steering of many small agents toward their places, on the engine's worker threads: each vehicle seeks a point with
// a force limited by its mass, eases its speed toward a wanted one, moves along its facing and turns over a time.

#include <unordered_map>
#include <vector>

#include "engine/core/maths/math.h"
#include "engine/core/object.h"
#include "engine/core/system/batch_job.h"
#include "engine/scene/transform_access.h"

namespace dusk {
class ThreadPool;
}  // namespace dusk

namespace dusk::world {

class Vehicle;
class VehicleGroup;

enum class VehicleStatus { Invalid = 0, Moving = 1, Idle = 2 };
/// Kept for the scripts' tables; nothing reads it.
enum class VehicleState { Idle = 1, Moving = 2, Arrival = 4 };

/// One vehicle's steering values and running state. `index` is its slot in the system's arrays, -1 until listed.
struct VehicleProps {
  int index = -1;
  /// A template that does not say is steered; one that says false is listed still, until it is enabled.
  bool enabled = true;
  /// From the object's position to the point that steers.
  Vector3 center{0};
  float radius = 0.5f;
  float mass = 1;
  float maxSpeed = 4;
  /// Of force / mass.
  float maxForce = 10;
  /// Seconds; 0 or less turns at once.
  float turnTime = 0.2f;
  float minSpeedForTurning = 0.1f;
  /// Per second.
  float accelerationRate = 4;
  float decelerationRate = 8;
  /// Compared with the squared distance to the target, so 4 stops a vehicle within 2 units.
  float arrivalRadius = 0.01f;
  float speed = 0;
  float targetSpeed = 0;
  Vector3 orientationVelocity{0};
  Vector3 desiredVelocity{0};
  bool canMove = false;

  Vector3 Forward(const Transform& transform) const;
  Vector3 Velocity(const Transform& transform) const { return Forward(transform) * speed; }
  Vector3 Position(const Transform& transform) const;
  Vector3 GetSeekVector(const Transform& transform, bool considerVelocity, Vector3 targetPos) const;
  /// The same for a vehicle at `position` facing `forward`.
  Vector3 SeekVector(Vector3 position, Vector3 forward, bool considerVelocity, Vector3 targetPos) const;
};

/// Pulls a vehicle toward `target`.
struct SteerForTarget {
  bool enabled = true;
  int index = -1;
  float weight = 1;
  bool considerVelocity = false;
  Vector3 target{0};
  Vector3 _force{0};

  bool IsConsiderVelocity() const { return considerVelocity; }
  Vector3 CalculateForce(const VehicleProps& props, Vector3 position, Vector3 forward) const {
    return props.SeekVector(position, forward, considerVelocity, target);
  }
  Vector3 WeighedForce(const VehicleProps& props, Vector3 position, Vector3 forward) const {
    return CalculateForce(props, position, forward) * weight;
  }
};

/// Turns a vehicle that seeks nothing toward `desiredForward`.
struct SteerForward {
  bool enabled = true;
  int index = -1;
  float weight = 1;
  Vector3 desiredForward{0, 0, 1};
  Vector3 _force{0};

  Vector3 CalculateForce() const { return desiredForward; }
  Vector3 WeighedForce() const { return desiredForward * weight; }
};

namespace steering {

/// A straight move of a whole group over `time` seconds. No job advances it.
struct Line {
  bool enabled = false;
  int index = -1;
  Vector3 start{0};
  Vector3 end{0};
  float time = 0;
  float currentTime = 0;

  /// Along the line by `currentTime` / `time`, limited to [0, 1]; a ratio that is not a number counts as 1.
  Vector3 Position() const;
};

}  // namespace steering

/// Owns flat arrays of every listed vehicle's state, rebuilt only when groups register or leave. The main thread
/// never writes them while a job runs: it queues records, which `CompleteJobs` applies once the jobs are done.
///
/// The jobs run in batches of 64 vehicles, taken in turn by as many runners as the pool is wide. A batch seeks the
/// targets and reads the forward objects of its own vehicles, the only entries that their steps read, then steps
/// them; each step reads and writes only its own vehicle's entries, so the results do not depend on how many threads
/// ran them. The jobs see the transforms through access arrays, which the main thread brings up to date before they
/// start and whose poses it writes back, on the workers, once they end.
class JobSteeringSystem final : public Object {
 public:
  static constexpr int kBatch = 64;

  explicit JobSteeringSystem(Vector3 allowedMovementAxes);
  ~JobSteeringSystem() override;

  void AddVehicleGroup(VehicleGroup& group);
  void RemoveVehicleGroup(VehicleGroup& group);
  /// Queued for the next `CompleteJobs`, for the vehicle now in that slot; an `index` below 0 is not queued.
  void SetVehicleProps(const VehicleProps& props);
  void SetVehicleProps(const SteerForTarget& steer);
  void SetVehicleProps(const SteerForward& steer);
  /// The same from a vehicle that knows itself: its record goes to whatever slot it has when it is applied.
  void QueueProps(Vehicle& vehicle, const VehicleProps& props);
  void QueueSteerForTarget(Vehicle& vehicle, const SteerForTarget& steer);
  void QueueSteerForward(Vehicle& vehicle, const SteerForward& steer);
  void UpdateVehicleGroup(VehicleGroup& group);

  /// Rebuilds the arrays when the groups changed, brings the transforms' poses up to date and starts the jobs for a
  /// step of `deltaTime` seconds (the frame's when none is given).
  void ScheduleJobs();
  void ScheduleJobs(float deltaTime);
  /// Waits for the jobs, writes the vehicles' poses and applies the queued records.
  void CompleteJobs();
  /// Waits for the jobs and writes the vehicles' poses; queued records wait.
  void CompletePending();
  void ReleaseJobs();

  /// The workers that run the jobs; the world's unless told otherwise.
  void SetWorkers(ThreadPool* workers) { workers_ = workers; }

  int VehicleCount() const { return static_cast<int>(_vehicleProps.size()); }
  int GroupCount() const { return static_cast<int>(_groups.size()); }
  /// The arrays' entries, as the last completed step left them.
  const VehicleProps& PropsAt(int index) const { return _vehicleProps.at(static_cast<size_t>(index)); }
  const SteerForTarget& SteerForTargetAt(int index) const { return _steerForTargets.at(static_cast<size_t>(index)); }
  const SteerForward& SteerForwardAt(int index) const { return _steerForwards.at(static_cast<size_t>(index)); }
  const steering::Line& LineAt(int index) const { return _lines.at(static_cast<size_t>(index)); }

  /// One vehicle's step; what the vehicle job runs for each enabled vehicle.
  static void Step(VehicleProps& props, SteerForTarget& target, const SteerForward& forward, Vector3& position,
                   Quaternion& rotation, bool& moved, bool& turned, float deltaTime, Vector3 axes);

 private:
  template <class Record>
  struct Queued {
    Weak<Object> from;
    Record record;
  };
  template <class Record>
  struct ModifyList {
    std::vector<Queued<Record>> records;
    /// By instance id, which no later object takes, unlike the memory of one that is freed.
    std::unordered_map<uint64_t, size_t> latest;
    void Queue(const Object* from, Record record);
    void Clear();
  };

  void UpdateVehicles();
  template <class Record>
  void Apply(ModifyList<Record>& list, std::vector<Record>& entries, bool lines);

  // The jobs' work on the vehicles [begin, end): the target job, the forward job, then the vehicle job.
  void RunBatch(size_t begin, size_t end);
  void SeekTarget(size_t i);
  void ReadForward(size_t i);
  void StepVehicle(size_t i);

  Vector3 _allowedMovementAxes;
  TransformAccessArray _vehicleGroupTransformsAccessArray;
  TransformAccessArray _vehicleTransformsAccessArray;
  TransformAccessArray _targetTransformsAccessArray;
  TransformAccessArray _forwardTransformsAccessArray;
  std::vector<VehicleProps> _vehicleProps;
  std::vector<SteerForward> _steerForwards;
  std::vector<SteerForTarget> _steerForTargets;
  std::vector<steering::Line> _lines;
  std::vector<VehicleStatus> _vehicleTriggered;

  std::vector<Weak<Vehicle>> _vehicleList;
  std::vector<Weak<VehicleGroup>> _lineList;
  std::vector<Ref<Transform>> _transformList, _targetList, _forwardList;
  std::vector<VehicleProps> _vehiclePropList;
  std::vector<SteerForward> _steerForwardList;
  std::vector<SteerForTarget> _steerForTargetList;

  ModifyList<steering::Line> _lineModifyList;
  ModifyList<VehicleProps> _vehiclePropModifyList;
  ModifyList<SteerForward> _steerForwardModifyList;
  ModifyList<SteerForTarget> _steerForTargetModifyList;

  std::vector<Weak<VehicleGroup>> _groups;
  bool _changed = false;

  ThreadPool* workers_ = nullptr;
  /// The pool that runs the step in flight, which also writes its poses back.
  ThreadPool* running_on_ = nullptr;
  float step_delta_time_ = 0;
  /// Last, so that it is gone, and its step done, before the arrays that the step uses.
  BatchJob _vehicleUpdateJobHandle;
};

}  // namespace dusk::world

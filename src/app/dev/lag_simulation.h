#pragma once
// A developers' experiment: two players with simulated lag, client-side prediction and server reconciliation.

#include "app/base/singleton.h"
#include "engine/core/ordered_map.h"

namespace dusk::app::dev {

/// One state message.
struct Entity {
  std::string id;
  float x = 0;
  int message_id = 0;
};

/// Its first two children mark the players. "Player1" walks with the arrow keys, any other with A and D.
class Client final : public Component {
 public:
  /// The message arrives after half the lag.
  void Receive(std::vector<Entity> entities) { StartRoutine(ReceiveLate(std::move(entities))); }

  /// Moves its own player at once.
  bool prediction = false;
  /// Takes its own position from the server only in the answer to its latest message.
  bool reconciliation = false;
  std::string entity_id;
  float move_speed = 10;
  int message_id = 0;
  /// There and back, in milliseconds.
  int lag = 100;
  Weak<Transform> self;
  Weak<Transform> enemy;

 private:
  void Start() override;
  void Update() override;

  void Step(float direction);
  WaitForSeconds OneWay() const { return {static_cast<float>(lag) * 0.5f / 1000}; }
  Routine SendLate(Entity entity);
  Routine ReceiveLate(std::vector<Entity> entities);
};

/// Its first two children mark the players as it sees them.
class Server final : public MonoSingleton<Server> {
 public:
  void Connect(Client& client) { clients_.emplace_back(client); }
  void Receive(const Entity& entity);
  float SyncInterval() const { return 1 / static_cast<float>(sync_count); }

  /// Broadcasts a second.
  int sync_count = 10;

 private:
  void Awake() override;
  void Update() override;

  std::vector<Weak<Client>> clients_;
  OrderedMap<std::string, Entity> entitity_map_;
  float now_ = 0;
  Weak<Transform> p1_;
  Weak<Transform> p2_;
};

}  // namespace dusk::app::dev

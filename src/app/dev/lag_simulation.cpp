/*
 * Simulates two networked players inside one process, with delay routines in place of a network. A
 * key press goes from Step through SendLate to the server, which stores the latest state of each
 * player and broadcasts all of them at its sync rate; ReceiveLate then moves the client's markers.
 * A server must have awoken before a client starts.
 */
#include "app/dev/lag_simulation.h"

#include "engine/input/input.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/transform.h"

namespace dusk::app::dev {
namespace {

constexpr std::string_view kFirstPlayer = "Player1";

void MoveTo(Transform& marker, float x) { marker.SetPosition({x, marker.Position().y, marker.Position().z}); }

}  // namespace

// The object's name decides the role: "Player1" owns child 0, and any other name owns child 1.
void Client::Start() {
  entity_id = Name();
  Server::Instance()->Connect(*this);
  self = GetTransform().GetChild(entity_id == kFirstPlayer ? 0 : 1);
  enemy = GetTransform().GetChild(entity_id == kFirstPlayer ? 1 : 0);
}

void Client::Update() {
  if (Input::KeyWentDown(entity_id == kFirstPlayer ? "left" : "a")) Step(-1);
  if (Input::KeyWentDown(entity_id == kFirstPlayer ? "right" : "d")) Step(1);
}

// The position is sent whether or not it is shown at once. Without prediction the marker waits for
// the server's answer.
void Client::Step(float direction) {
  const float x = self->Position().x + direction * Time::DeltaTime() * move_speed;
  if (prediction) MoveTo(*self, x);
  StartRoutine(SendLate({entity_id, x, ++message_id}));
}

Routine Client::SendLate(Entity entity) {
  co_yield OneWay();
  Server::Instance()->Receive(entity);
}

Routine Client::ReceiveLate(std::vector<Entity> entities) {
  co_yield OneWay();
  for (const Entity& entity : entities) {
    if (entity.id != entity_id) {
      // With reconciliation, an answer to message 5 is ignored once 6 has been sent, so a stale
      // position does not pull the marker back.
      MoveTo(*enemy, entity.x);
    } else if (!reconciliation || entity.message_id == message_id) {
      MoveTo(*self, entity.x);
    }
  }
}

void Server::Receive(const Entity& entity) {
  entitity_map_[entity.id] = entity;
  MoveTo(entity.id == kFirstPlayer ? *p1_ : *p2_, entity.x);
}

// The base call publishes this instance, which the clients look up.
void Server::Awake() {
  MonoSingleton::Awake();
  p1_ = GetTransform().GetChild(0);
  p2_ = GetTransform().GetChild(1);
}

// The timer restarts from 0, so time beyond the interval is dropped. Destroyed clients stay in the
// list and are skipped.
void Server::Update() {
  if (now_ < SyncInterval()) {
    now_ += Time::DeltaTime();
    return;
  }
  now_ = 0;
  std::vector<Entity> entities;
  for (const auto& [id, entity] : entitity_map_) entities.push_back(entity);
  for (const Weak<Client>& client : clients_) {
    if (client) client->Receive(entities);
  }
}

}  // namespace dusk::app::dev

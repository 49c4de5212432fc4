#pragma once
// Loopback stand-ins for the battle-test and battle-check servers, which lie outside the game.

#include "support/http/loopback_server.h"

namespace dusk {

/// "/battleTest" fights the posted troops by a plain rule and answers the battle with its log and report: each hero
/// strikes the one in its place across for ten points of HP a point of power (level + 10 × star + tattoo), and the
/// side with more power wins. Any other path of it fails with 500. The check server answers a check with its stored
/// answer, "/fail" with 500 and that answer, and an upload with "received".
class BattleServers {
 public:
  BattleServers(std::string check_answer, std::string playback);

  /// "http://127.0.0.1:port/battleTest".
  std::string TestUrl() const { return test_.Url("/battleTest"); }
  std::string CheckUrl(std::string_view path = "") const { return check_.Url(path); }
  /// Those received since the last call, the battle-test server's first.
  std::vector<LoopbackServer::Request> TakeRequests();

  /// The answer to a posted battle, as the test server gives it.
  static std::string Fight(const std::string& body, const std::string& playback);

 private:
  LoopbackServer test_;
  LoopbackServer check_;
};

}  // namespace dusk

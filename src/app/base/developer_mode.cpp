/*
 * Keeps the developer flag in one atomic that any thread may read or set.
 */
#include "app/base/developer_mode.h"

#include <atomic>

namespace dusk::app {
namespace {

std::atomic<bool> developer{false};

}  // namespace

bool DeveloperMode::IsOn() { return developer.load(); }

void DeveloperMode::SetOn(bool on) { developer.store(on); }

}  // namespace dusk::app

/*
 * Ties a listener's stay on a click event to the lifetime of a handle. The handle holds the
 * listener list weakly, so it does not keep the list alive.
 */
#include "engine/ui/click_connection.h"

#include <utility>

#include "engine/ui/click_event.h"

namespace engine {

ClickConnection::ClickConnection(std::weak_ptr<ClickListeners> listeners, uint64_t id)
    : listeners_(std::move(listeners)), id_(id) {}

ClickConnection::~ClickConnection() {
  Release();
}

// The source's id drops to 0, which AddListener never hands out, so its destructor removes
// nothing.
ClickConnection::ClickConnection(ClickConnection&& other) noexcept
    : listeners_(std::move(other.listeners_)), id_(std::exchange(other.id_, 0)) {}

ClickConnection& ClickConnection::operator=(ClickConnection&& other) noexcept {
  if (this != &other) {
    // The listener held so far is removed first; overwritten, its id would be lost and it would
    // stay on the event.
    Release();
    listeners_ = std::move(other.listeners_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void ClickConnection::Release() {
  if (const std::shared_ptr<ClickListeners> listeners = listeners_.lock()) listeners->Remove(id_);
  listeners_.reset();
  id_ = 0;
}

bool ClickConnection::connected() const {
  const std::shared_ptr<ClickListeners> listeners = listeners_.lock();
  // A running Invoke can keep the list alive after its event is gone, so a successful lock alone
  // is not enough.
  return listeners && listeners->alive && listeners->Has(id_);
}

}  // namespace engine

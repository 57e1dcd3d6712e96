#pragma once

#include <cstdint>
#include <memory>

namespace engine {

struct ClickListeners;

// A listener's place on a ClickEvent, owned by whoever added it: releasing or destroying the
// connection removes the listener, so a listener that calls into its owner never outlives it.
// Move-only; a connection whose event is gone releases nothing.
class ClickConnection {
 public:
  ClickConnection() = default;
  ClickConnection(std::weak_ptr<ClickListeners> listeners, uint64_t id);
  ~ClickConnection();
  ClickConnection(ClickConnection&& other) noexcept;
  ClickConnection& operator=(ClickConnection&& other) noexcept;
  ClickConnection(const ClickConnection&) = delete;
  ClickConnection& operator=(const ClickConnection&) = delete;

  void Release();
  // True while the listener is on a living event.
  bool connected() const;

 private:
  std::weak_ptr<ClickListeners> listeners_;
  uint64_t id_ = 0;
};

}  // namespace engine

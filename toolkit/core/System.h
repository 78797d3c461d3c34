#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The toolkit's text type: UTF-8 bytes, so form code never needs a Qt header.
using String = std::string;

// Root of everything that can be the sender of an event.
class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// An event handler: a form's method bound to its form, called with the event's sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// The product of two 32-bit integers, wrapped to 32 bits the way the machine multiplies.
constexpr std::int32_t WrappingProduct(std::int32_t A, std::int32_t B) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(A) * static_cast<std::uint32_t>(B));
}

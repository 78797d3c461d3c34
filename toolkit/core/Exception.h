#pragma once

#include "System.h"

#include <exception>

// Base of the errors that event handlers raise; the application shows Message() in its error box.
class Exception : public std::exception {
public:
  explicit Exception(String message) : fMessage(std::move(message)) {}
  const String& Message() const noexcept { return fMessage; }
  const char* what() const noexcept override { return fMessage.c_str(); }

private:
  String fMessage;
};

// A text that does not denote a value of the wanted type.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

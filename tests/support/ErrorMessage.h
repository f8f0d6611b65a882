#pragma once

#include "runtime/Errors.h"

#include <functional>
#include <string>

// The message of the error the action raises, or "no error".
inline std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& error) {
    return error.Message();
  }
  return "no error";
}

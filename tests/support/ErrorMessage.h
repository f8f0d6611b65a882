#pragma once

#include <RodDisplay/platform/runtime/Errors.h>

#include <functional>
#include <string>

using namespace RodDisplay;

// The message of the error the action raises, or "no error".
inline std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& error) {
    return error.Message();
  }
  return "no error";
}

// The refusal a check throws after it has shown its own message: the page or dialog
// that catches it stays where it is. Control handlers that let it escape are stopped
// quietly by the window that dispatched them.
#pragma once

#include <exception>

namespace castflow::ui {

class UserException : public std::exception {
 public:
  const char* what() const noexcept override { return "refused by a check that has shown its message"; }
};

}  // namespace castflow::ui

using CUserException = castflow::ui::UserException;

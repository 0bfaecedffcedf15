// A click that follows a typed path which already did that button's work: a mouse press on
// a button moves the focus first (and runs the typed-path handling); its click follows on
// release and is to be dropped.
#pragma once

#include <chrono>

class SuppressedClick {
 public:
  void Set(int id) {
    m_Id = id;
    m_Since = std::chrono::steady_clock::now();
  }
  // TRUE when this click is the one to drop; any click ends the suppression.
  bool Take(int id) {
    const bool suppressed = m_Id == id && std::chrono::steady_clock::now() - m_Since < std::chrono::seconds(2);
    m_Id = 0;
    return suppressed;
  }

 private:
  int m_Id = 0;
  std::chrono::steady_clock::time_point m_Since;
};

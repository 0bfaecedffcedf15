// Driving windows from a test on the offscreen platform: acting on the next modal
// window once it is up, and waiting for a condition while events are processed.
// Every wait has a timeout, so a test never hangs.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace castflow::test {

// Creates the application object (offscreen when there is no display).
void EnsureTestApplication();

// Once a modal window other than the one active at the call is active (within `timeout_ms`), runs `action` on the
// user-interface thread with it. When none comes up, or it is still up `timeout_ms`
// after the action, the test fails and every modal window is closed.
void WhenModal(std::function<void(QWidget*)> action, int timeout_ms = 5000);

// Processes events until `done` answers true or `timeout_ms` passed; returns `done`'s answer.
bool ProcessEventsUntil(const std::function<bool()>& done, int timeout_ms = 5000);

// Clicks the button of the active message box whose text (mnemonics removed) is `text`;
// false when there is no such box or button.
bool ClickMessageBoxButton(QWidget* box, const std::string& text);

}  // namespace castflow::test

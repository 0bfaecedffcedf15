/*
 * Checks how message boxes are answered when nobody is there to click. With no handler in place,
 * MessageBox writes the caption and text to standard error and takes the default button, which
 * DefaultMessageBoxAnswer works out from the type flags. With a script in place, the answers come
 * from its list of expected boxes instead.
 */
#include "platform/msgbox/message_box.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/answer_script.h"

namespace {

struct DefaultCase {
  UINT type;
  int answer;
};

TEST(MessageBoxTest, DefaultAnswerFollowsButtonSetAndDefaultButton) {
  const DefaultCase cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_ICONWARNING, IDOK},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_RETRYCANCEL, IDRETRY},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_OK | MB_DEFBUTTON3, IDOK},  // a default past the last button falls back to the first
  };
  for (const DefaultCase& c : cases) {
    EXPECT_EQ(castflow::DefaultMessageBoxAnswer(c.type), c.answer) << "type " << std::hex << c.type;
  }
}

TEST(MessageBoxTest, WithoutHandlerWritesCaptionAndTextToStandardError) {
  testing::internal::CaptureStderr();
  // The second button of a Yes/No box is No, so the return value and the answer written out must
  // both say No.
  const int answer = MessageBox(nullptr, "Must terminate.", "Program Setup File Error", MB_YESNO | MB_DEFBUTTON2);
  const std::string err = testing::internal::GetCapturedStderr();
  // A question is followed by the answer that was taken; a plain message is not.
  EXPECT_EQ(err, "Program Setup File Error: Must terminate.\nAnswer taken: No\n");
  EXPECT_EQ(answer, IDNO);
  testing::internal::CaptureStderr();
  MessageBox(nullptr, "Done.", "Notice", MB_OK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Notice: Done.\n");
}

TEST(MessageBoxTest, ScriptAnswersBoxesFromAnyThread) {
  castflow::test::MessageBoxScript script;
  // IDNO is not the default of the plain MB_YESNO box below, so getting it proves that the script
  // gave the answer.
  script.Expect("Thread Error", "stuck", IDOK).ExpectContaining("Question", "process the next", IDNO);
  int first = 0;
  std::thread worker([&] { first = MessageBox(nullptr, "stuck", "Thread Error", MB_OK); });
  // Joining before first is read avoids a data race and fixes the order in which the two boxes
  // appear.
  worker.join();
  EXPECT_EQ(first, IDOK);
  EXPECT_EQ(MessageBox(nullptr, "Do you want to process the next file?", "Question", MB_YESNO), IDNO);
  EXPECT_TRUE(script.AllAnswered());
  EXPECT_EQ(script.Shown().size(), 2u);
}

}  // namespace

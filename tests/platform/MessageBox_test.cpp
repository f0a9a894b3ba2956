/*
 * Tests showMessageBox first with a script that answers in place of a user and records every box,
 * then with a real dialog that a second thread answers. The real call blocks until a button is
 * chosen, so the thread has to be started before it.
 */
#include "platform/MessageBox.h"
#include "support/MessageBoxScript.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace platform {
namespace {

TEST(MessageBoxTest, ScriptAnswersAndRecordsEveryBox)
{
    testing_support::MessageBoxScript script({IDNO}, IDYES);
    EXPECT_EQ(showMessageBox(nullptr, L"first", L"Caption", MB_YESNO | MB_ICONWARNING), IDNO);
    // The one listed answer is used up, so the fallback IDYES comes back.
    EXPECT_EQ(showMessageBox(nullptr, L"second", L"", MB_OK), IDYES);
    const auto boxes = script.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, L"first");
    EXPECT_EQ(boxes[0].caption, L"Caption");
    EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
    EXPECT_EQ(boxes[1].text, L"second");
}

// The real box, answered by a second thread pressing its No button.
TEST(MessageBoxTest, RealBoxShowsAndAnswers)
{
    std::atomic<bool> done{false};
    std::thread answerer([&] {
        // Up to 500 tries with 20 ms pauses give the box about ten seconds to appear; done ends
        // the wait early if the call returns by itself.
        for (int i = 0; i < 500 && !done; ++i) {
            if (HWND box = FindWindowW(L"#32770", L"StampSheet smoke box")) {
                wchar_t text[64] = {};
                GetDlgItemTextW(box, 0xFFFF, text, 64);
                if (std::wstring(text) == L"Real box?") {
                    PostMessageW(box, WM_COMMAND, IDNO, 0);
                    return;
                }
            }
            Sleep(20);
        }
    });
    const int answer = showMessageBox(nullptr, L"Real box?", L"StampSheet smoke box", MB_YESNO);
    done = true;
    answerer.join();
    EXPECT_EQ(answer, IDNO);
}

}  // namespace
}  // namespace platform

/*
 * Checks the message queue behind PeekMessageA: what gets queued, in which order it comes out, how
 * filters choose, and what dispatching does. Closings, quit requests and signals are raised by the
 * tests themselves; messages are then peeked and, in some tests, dispatched to the fixture's
 * recording procedure, whose list shows what reached the window.
 */
#include <csignal>

#include "WindowTestSupport.h"
#include "win32/Window.h"

namespace {

using MessageQueueTest = WindowTest;

// Takes the next matching message off the queue and returns its number, or WM_NULL when nothing
// matches. With both filter bounds 0 any message number passes.
UINT NextMessage(HWND window = nullptr, UINT filterMin = 0, UINT filterMax = 0) {
    MSG msg = {};
    if (!PeekMessageA(&msg, window, filterMin, filterMax, PM_REMOVE)) return WM_NULL;
    return msg.message;
}

TEST_F(MessageQueueTest, AnEmptyQueueGivesNothing) {
    MSG msg = {};
    // A marker value: a peek that finds nothing must leave the structure as it was.
    msg.message = 0x4242;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, 0x4242u);
}

TEST_F(MessageQueueTest, PostQuitMessageQueuesOneWmQuitWithItsCode) {
    PostQuitMessage(7);
    MSG msg = {};
    // PM_NOREMOVE leaves the message queued, so the second peek sees it again and only the third
    // finds the queue empty.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, ClosingAWindowPostsWmClose) {
    HWND window = NewWindow();
    platform::test::PostWindowClose(window);
    MSG msg = {};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
    // Closing only posts a message; the window lives until WM_CLOSE is dispatched.
    EXPECT_TRUE(platform::IsWindowAlive(window));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, DispatchingWmCloseDestroysTheWindowThroughDefWindowProc) {
    HWND window = NewWindow();
    platform::test::PostWindowClose(window);
    MSG msg = {};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(TranslateMessage(&msg));
    // The recording procedure hands WM_CLOSE to DefWindowProcA, which destroys the window, and
    // that sends WM_DESTROY to the same procedure before this call returns. Hence two records in
    // this order.
    DispatchMessageA(&msg);
    ASSERT_EQ(ReceivedMessages().size(), 2u);
    EXPECT_EQ(ReceivedMessages()[0].message, static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(ReceivedMessages()[1].message, static_cast<UINT>(WM_DESTROY));
    EXPECT_FALSE(platform::IsWindowAlive(window));
}

TEST_F(MessageQueueTest, SdlsQuitRequestClosesEveryOpenWindow) {
    HWND first = NewWindow();
    HWND second = NewWindow();
    // One request becomes one WM_CLOSE for each window, in the order they were created.
    platform::test::PostQuitRequest();
    MSG msg = {};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, first);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, second);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

// WindowTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TerminationSignalTest : public WindowTest, public testing::WithParamInterface<int> {};

TEST_P(TerminationSignalTest, ASignalClosesTheWindow) {
    HWND window = NewWindow();
    // By default either signal ends the process, so merely reaching the next line shows that it
    // was caught.
    std::raise(GetParam());
    MSG msg = {};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalTest, testing::Values(SIGINT, SIGTERM));

TEST_F(MessageQueueTest, WmQuitComesAfterThePostedMessages) {
    HWND window = NewWindow();
    // The quit is posted first on purpose, yet must come out last.
    PostQuitMessage(0);
    platform::test::PostWindowClose(window);
    EXPECT_EQ(NextMessage(), static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(NextMessage(), static_cast<UINT>(WM_QUIT));
}

TEST_F(MessageQueueTest, FiltersSelectByWindowAndRange) {
    HWND first = NewWindow();
    HWND second = NewWindow();
    platform::test::PostWindowClose(first);
    platform::test::PostWindowClose(second);
    PostQuitMessage(0);
    // Nothing in the range; WM_QUIT passes any range but belongs to no window.
    EXPECT_EQ(NextMessage(second, WM_DESTROY, WM_DESTROY), static_cast<UINT>(WM_NULL));
    MSG msg = {};
    // The window filter reaches past the first window's message, which was posted earlier and
    // stays queued.
    ASSERT_TRUE(PeekMessageA(&msg, second, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, second);
    // The first window's WM_CLOSE is still waiting but lies outside the range, so it does not hold
    // WM_QUIT back.
    EXPECT_EQ(NextMessage(nullptr, WM_DESTROY, WM_DESTROY), static_cast<UINT>(WM_QUIT));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, first);
}

TEST_F(MessageQueueTest, AGoneWindowsPendingMessagesAreDropped) {
    HWND window = NewWindow();
    platform::test::PostWindowClose(window);
    platform::test::PostWindowClose(window);
    MSG msg = {};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    // Destroys the window while its second WM_CLOSE is still queued; that message must not come
    // out for a dead handle.
    DispatchMessageA(&msg);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, DispatchingAThreadMessageCallsNoProcedure) {
    // With a window present there is a procedure that could be called by mistake. Creating it
    // records nothing, so the list is empty before the dispatch.
    NewWindow();
    // The null window is what makes this a thread message.
    MSG msg = {nullptr, WM_QUIT, 0, 0, 0, {0, 0}};
    EXPECT_EQ(DispatchMessageA(&msg), 0);
    EXPECT_TRUE(ReceivedMessages().empty());
}

}  // namespace

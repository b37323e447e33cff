// Handles 0 and 1 (X11's special destinations) and 65535 (the old broadcast
// handle) name no single window: whichever way a message is addressed to
// one of them, nothing goes to another process and nothing is queued here.
#include <gtest/gtest.h>

#include <string>

#include "CaseNames.h"
#include "LaunchRequest.h"
#include "ParentNotification.h"
#include "RecordingTransport.h"
#include "core/MessageCore.h"

namespace {

struct SpecialHandleCase {
  const char* route;
  void (*address)(HWND handle);
  HWND handle;
};

void Send(HWND handle) { SendMessageA(handle, UWM_BROWSER_CLOSING, 0, NOTIFY_FRAME_CLOSE); }
void Post(HWND handle) { PostMessageA(handle, UWM_BROWSER_CLOSING, 0, NOTIFY_FRAME_CLOSE); }
void Announce(HWND handle) { AnnounceReady(handle, 0x00600001, 0x00600005); }
void Notify(HWND handle) { ParentNotification().Send(handle, NOTIFY_APP_EXIT); }

class SpecialHandleTest : public testing::TestWithParam<SpecialHandleCase> {};

TEST_P(SpecialHandleTest, ReachesNoWindow) {
  const RecordingTransport transport;
  GetParam().address(GetParam().handle);
  EXPECT_TRUE(transport.delivered.empty());
  EXPECT_TRUE(transport.announced.empty());
  MSG queued;
  EXPECT_FALSE(TakePostedMessage(queued));
}

// A post to handle 0 is a message to this process's own loop, so it is no
// row.
const SpecialHandleCase kSpecialHandleCases[] = {
    {"SendMessageA", Send, 0},
    {"SendMessageA", Send, 1},
    {"SendMessageA", Send, HWND_BROADCAST},
    {"PostMessageA", Post, 1},
    {"PostMessageA", Post, HWND_BROADCAST},
    {"AnnounceReady", Announce, 0},
    {"AnnounceReady", Announce, 1},
    {"AnnounceReady", Announce, HWND_BROADCAST},
    {"ParentNotification", Notify, 0},
    {"ParentNotification", Notify, 1},
    {"ParentNotification", Notify, HWND_BROADCAST},
};

INSTANTIATE_TEST_SUITE_P(Table, SpecialHandleTest, testing::ValuesIn(kSpecialHandleCases),
                         NamedBy<SpecialHandleCase>([](const SpecialHandleCase& c) {
                           return std::string(c.route) + " to " + std::to_string(c.handle);
                         }));

}  // namespace

#include "ReadySignal.h"

#include <gtest/gtest.h>

#include <vector>

#include "LaunchRequest.h"
#include "RecordingTransport.h"
#include "core/MessageCore.h"

namespace {

// The signal is once per process, so the whole story is one test.
TEST(ReadySignalTest, TheLauncherIsToldOnceAndOnlyWhenThereIsOne) {
  RecordingTransport transport;
  g_hNotifyWnd = 0;
  SignalReady(0x00600001, 0x00600005);
  EXPECT_TRUE(transport.announced.empty()) << "no launcher window was given";

  g_hNotifyWnd = 0x00400001;
  SignalReady(0x00600001, 0x00600005);
  SignalReady(0x00600001, 0x00600009);
  EXPECT_EQ(transport.announced, (std::vector<Announcement>{{0x00400001, 0x00600001, 0x00600005}}));
  g_hNotifyWnd = 0;
}

}  // namespace

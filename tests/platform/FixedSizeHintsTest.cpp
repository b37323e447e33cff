// A fixed-size top-level window is offered neither for resizing nor for
// maximising by its Motif hints, whenever Qt writes them: before it is first
// shown, and when its flags change while it is shown. The hints are read
// from the test's own X connection, as a window manager reads them.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "TestXClient.h"
#include "qt-x11/FixedSizeHints.h"

namespace {

constexpr int kWatchdogMs = 20000;
// Time enough for the filter's put-off correction, a zero-time timer.
constexpr int kSettleMs = 200;
constexpr QSize kSize{300, 200};

// _MOTIF_WM_HINTS: in each list the "all" bit turns the others into the
// ones left out; a list the flags leave out means everything.
constexpr std::uint32_t kFunctionsFlag = 1U << 0;
constexpr std::uint32_t kDecorationsFlag = 1U << 1;
constexpr std::uint32_t kAll = 1U << 0;
constexpr std::uint32_t kSizingFunctions = (1U << 1) | (1U << 4);
constexpr std::uint32_t kSizingDecorations = (1U << 2) | (1U << 6);

std::uint32_t Offered(const MotifHints& hints, std::uint32_t flag, std::uint32_t list,
                      std::uint32_t sizing) {
  if ((hints.flags & flag) == 0) {
    return sizing;
  }
  return (list & kAll) != 0 ? sizing & ~list : sizing & list;
}

// Whether the window manager is offered resizing or maximising by them.
bool OffersSizing(const std::optional<MotifHints>& hints) {
  return !hints || Offered(*hints, kFunctionsFlag, hints->functions, kSizingFunctions) != 0 ||
         Offered(*hints, kDecorationsFlag, hints->decorations, kSizingDecorations) != 0;
}

class FixedSizeHintsTest : public testing::Test {
 protected:
  void SetUp() override {
    m_keeper = KeepFixedSizeHints();
    ASSERT_NE(m_keeper, nullptr);
    m_widget.resize(kSize);
  }

  void Show() {
    m_widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_widget, kWatchdogMs));
    m_x.SelectEvents(Window(), XCB_EVENT_MASK_PROPERTY_CHANGE);
    m_x.Sync();
    CountMotifWrites();
  }

  xcb_window_t Window() const { return static_cast<xcb_window_t>(m_widget.winId()); }

  bool OffersSizingNow() { return OffersSizing(m_x.MotifHintsOf(Window())); }

  // Qt writes the window's Motif hints again for its new flags. A write
  // still on its way from the showing (a correction the filter put off
  // until after the X events at hand) is let through and left uncounted
  // first: taken for Qt's rewrite, it would let the test pass unseen.
  void ChangeFlags() {
    QTest::qWait(kSettleMs);
    m_x.Sync();
    CountMotifWrites();
    m_motifWrites = 0;
    QWindow* window = m_widget.windowHandle();
    window->setFlags(window->flags() | Qt::WindowStaysOnTopHint);
  }

  // The Motif hints' changes this client has been told of, without waiting.
  int CountMotifWrites() {
    const xcb_atom_t motif = m_x.Atom("_MOTIF_WM_HINTS");
    m_x.WaitForEvent(
        [&](const xcb_generic_event_t& event) {
          if ((event.response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
              reinterpret_cast<const xcb_property_notify_event_t&>(event).atom == motif) {
            ++m_motifWrites;
          }
          return false;
        },
        std::chrono::milliseconds(0));
    return m_motifWrites;
  }

  TestXClient m_x;
  std::unique_ptr<FixedSizeHints> m_keeper;
  QWidget m_widget;
  int m_motifWrites = 0;
};

// Put right before the window is mapped, so before it is exposed.
TEST_F(FixedSizeHintsTest, FixedBeforeItIsShown) {
  m_widget.setFixedSize(kSize);
  Show();
  EXPECT_FALSE(OffersSizingNow());
}

TEST_F(FixedSizeHintsTest, FlagsChangedWhileShown) {
  m_widget.setFixedSize(kSize);
  Show();
  ChangeFlags();
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return CountMotifWrites() > 0 && !OffersSizingNow(); }, kWatchdogMs));
}

TEST_F(FixedSizeHintsTest, ResizableWindowIsLeftAsItIs) {
  Show();
  ChangeFlags();
  ASSERT_TRUE(QTest::qWaitFor([&] { return CountMotifWrites() > 0; }, kWatchdogMs));
  QTest::qWait(kSettleMs);
  EXPECT_TRUE(OffersSizingNow());
}

}  // namespace

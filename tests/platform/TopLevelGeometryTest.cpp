// Quorvel's main frame asks for its place and size as outer ones, frame and
// caption included. These tests make top-level windows through the platform
// layer, as the framework makes the main frame, show them on an X server of
// their own (under openbox with --openbox, or under none) and
// look at them from a separate X connection: the geometry the user sees, the
// size hints, and what the window manager offers.
#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QResizeEvent>
#include <QSize>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestOpenbox.h"
#include "TestXClient.h"
#include "TopLevelXWatch.h"
#include "core/WindowStyles.h"
#include "qt/TopLevelGeometry.h"
#include "qt/Windows.h"

namespace {

// The main frame's style and geometry, as the program asks for them.
constexpr DWORD kMainFrameStyle = 0x00CFC000 & 0xFFCA7FFF;
constexpr QPoint kPosition{10, 10};
constexpr QSize kOuterSize{527, 685};
constexpr std::chrono::seconds kFrameWatchdog{20};

// _MOTIF_WM_HINTS bits.
constexpr std::uint32_t kMotifMinimizeFunction = 1U << 3;
constexpr std::uint32_t kMotifMaximizeFunction = 1U << 4;
constexpr std::uint32_t kMotifCloseFunction = 1U << 5;
constexpr std::uint32_t kMotifMinimizeDecoration = 1U << 5;
constexpr std::uint32_t kMotifMaximizeDecoration = 1U << 6;

struct StyleCase {
  const char* name;
  DWORD style;
  bool sizingBorder;
  bool minimizeBox;
  bool maximizeBox;
};

const std::array kStyleCases = {
    StyleCase{"MainFrame", kMainFrameStyle, false, true, false},
    StyleCase{"CaptionAndSystemMenu", WS_CAPTION | WS_SYSMENU, false, false, false},
    StyleCase{"OverlappedWindow", WS_OVERLAPPEDWINDOW, true, true, true},
};

// Whether the outer rectangle, in device pixels, is where and as large as
// asked for. Exact at scale 1. Above it, Qt gives the client whole logical
// pixels, rounded to device pixels, so only some device lengths are within
// reach, and the frame's extents may fall between two of them: the outer
// length must then be within half a step of the exact one.
bool IsRequestedOuterGeometry(const QRect& outer, qreal scale) {
  const qreal halfStep = std::ceil(scale) / 2;
  const auto isNear = [&](int actual, int logical) {
    return std::abs(actual - logical * scale) <= halfStep;
  };
  const QPoint corner(qRound(kPosition.x() * scale), qRound(kPosition.y() * scale));
  return outer.topLeft() == corner && isNear(outer.width(), kOuterSize.width()) &&
         isNear(outer.height(), kOuterSize.height());
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A child that keeps the size of each of its resizes, as the browser view
// makes its page's surface anew on each.
class SizeRecordingChild final : public QWidget {
 public:
  [[nodiscard]] const std::vector<QSize>& Sizes() const { return m_sizes; }

 protected:
  void resizeEvent(QResizeEvent* event) override { m_sizes.push_back(event->size()); }

 private:
  std::vector<QSize> m_sizes;
};

// A top-level window made as the framework makes the main frame: style,
// position and size first, then its native window, then its view laid out
// in it; shown when the test says.
class TopLevelWindow {
 public:
  explicit TopLevelWindow(DWORD style) {
    ApplyTopLevelStyle(m_widget, style, kPosition.x(), kPosition.y(), kOuterSize.width(),
                       kOuterSize.height());
    m_client = static_cast<xcb_window_t>(CreateNativeWindow(m_widget));
    auto* layout = new QVBoxLayout(&m_widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
  }

  [[nodiscard]] xcb_window_t Client() const { return m_client; }
  [[nodiscard]] qreal Scale() const { return m_widget.devicePixelRatio(); }
  [[nodiscard]] const SizeRecordingChild& View() const { return *m_view; }
  void Show() { m_widget.show(); }
  // As the framework shows its frames.
  void ShowThroughPlatform() { ShowWindow(static_cast<HWND>(m_client), SW_SHOW); }

 private:
  QWidget m_widget;
  SizeRecordingChild* m_view = new SizeRecordingChild;
  xcb_window_t m_client = XCB_WINDOW_NONE;
};

class TopLevelTest : public testing::Test {
 protected:
  explicit TopLevelTest(DWORD style) : m_window(style), m_watch(m_x, m_window.Client()) {}

  // Shows the window once the window manager has answered for its frame, as
  // it has by the time the program shows its main frame. Qt's loop does not
  // run meanwhile, as the program's does not before that first showing: the
  // answer is on the window, its notice not yet handled.
  void ShowOnceFrameIsKnown() {
    if (m_underWindowManager) {
      const auto deadline = std::chrono::steady_clock::now() + kFrameWatchdog;
      while (!m_x.FrameExtentsOf(m_window.Client())) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline)
            << "the window manager never answered";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    m_window.ShowThroughPlatform();
    ASSERT_TRUE(m_watch.RunUntil([this] { return m_watch.MappedGeometry().has_value(); }));
  }

  // The size hints fix the client's present size.
  bool HintsFixClientSize() {
    const NormalSizeHints hints = m_x.NormalHintsOf(m_window.Client());
    const QSize client = m_watch.ClientSize();
    return hints.minimum == client && hints.maximum == client;
  }

  TestXClient m_x;
  // Asked of the display once, before the test adds a window manager.
  const bool m_underWindowManager = m_x.HasWindowManager();
  TopLevelWindow m_window;
  TopLevelXWatch m_watch;
};

class StyledTopLevelTest : public TopLevelTest, public testing::WithParamInterface<StyleCase> {
 protected:
  StyledTopLevelTest() : TopLevelTest(GetParam().style) {}
};

TEST_P(StyledTopLevelTest, FirstMappedFrameHasRequestedOuterGeometry) {
  ShowOnceFrameIsKnown();
  const qreal scale = m_window.Scale();
  const QRect mapped = m_watch.MappedGeometry().value_or(QRect());
  EXPECT_TRUE(IsRequestedOuterGeometry(mapped, scale))
      << "mapped at " << mapped.x() << "," << mapped.y() << " " << mapped.width() << "x"
      << mapped.height() << ", scale " << scale;
  if (m_underWindowManager) {
    // A frame really was taken off: the test would prove nothing otherwise.
    EXPECT_NE(m_x.Outermost(m_window.Client()), m_window.Client());
    EXPECT_LT(m_watch.ClientSize().height(), mapped.height());
  } else {
    EXPECT_EQ(m_watch.ClientSize(), mapped.size());
  }
}

TEST_P(StyledTopLevelTest, SizeHintsFixOnlyWindowsWithoutSizingBorder) {
  ShowOnceFrameIsKnown();
  if (GetParam().sizingBorder) {
    const NormalSizeHints hints = m_x.NormalHintsOf(m_window.Client());
    EXPECT_FALSE(hints.minimum && hints.maximum && *hints.minimum == *hints.maximum);
  } else {
    EXPECT_TRUE(HintsFixClientSize());
  }
}

TEST_P(StyledTopLevelTest, WindowManagerOffersWhatStyleHas) {
  if (!m_underWindowManager) {
    GTEST_SKIP() << "no window manager to offer anything";
  }
  ShowOnceFrameIsKnown();
  const StyleCase& style = GetParam();
  const std::vector<std::string> actions = m_x.AllowedActionsOf(m_window.Client());
  EXPECT_TRUE(Contains(actions, "_NET_WM_ACTION_CLOSE"));
  // Openbox lets every normal window be minimised from its menu; without a
  // minimise box only the button goes (see the Motif hints).
  if (style.minimizeBox) {
    EXPECT_TRUE(Contains(actions, "_NET_WM_ACTION_MINIMIZE"));
  }
  const bool maximizable = style.maximizeBox && style.sizingBorder;
  EXPECT_EQ(Contains(actions, "_NET_WM_ACTION_MAXIMIZE_HORZ"), maximizable);
  EXPECT_EQ(Contains(actions, "_NET_WM_ACTION_MAXIMIZE_VERT"), maximizable);
  EXPECT_EQ(Contains(actions, "_NET_WM_ACTION_RESIZE"), style.sizingBorder);
}

TEST_P(StyledTopLevelTest, MotifHintsCarryStyleButtons) {
  ShowOnceFrameIsKnown();
  const StyleCase& style = GetParam();
  const std::optional<MotifHints> motif = m_x.MotifHintsOf(m_window.Client());
  ASSERT_TRUE(motif.has_value());
  EXPECT_NE(motif->functions & kMotifCloseFunction, 0U);
  EXPECT_EQ((motif->functions & kMotifMinimizeFunction) != 0, style.minimizeBox);
  EXPECT_EQ((motif->decorations & kMotifMinimizeDecoration) != 0, style.minimizeBox);
  EXPECT_EQ((motif->functions & kMotifMaximizeFunction) != 0, style.maximizeBox);
  EXPECT_EQ((motif->decorations & kMotifMaximizeDecoration) != 0, style.maximizeBox);
}

INSTANTIATE_TEST_SUITE_P(Styles, StyledTopLevelTest, testing::ValuesIn(kStyleCases),
                         [](const testing::TestParamInfo<StyleCase>& style) {
                           return std::string(style.param.name);
                         });

class MainFrameTest : public TopLevelTest {
 protected:
  MainFrameTest() : TopLevelTest(kMainFrameStyle) {}

  // The outer geometry is the requested one, the hints fix the client, and
  // the view has the client's size. The last is not a given: a window
  // manager that frames the window as its size changes may first tell it of
  // the size it had, and Qt sizes the view for that until the X server's
  // own notice comes.
  bool HasSettled() {
    const std::optional<QRect> outer = m_watch.OuterGeometry();
    return outer && IsRequestedOuterGeometry(*outer, m_window.Scale()) && HintsFixClientSize() &&
           ViewFillsClient();
  }

  // Where the window stands, for a test that finds it has not settled.
  std::string Described() {
    const QRect outer = m_watch.OuterGeometry().value_or(QRect());
    const auto extents =
        m_x.FrameExtentsOf(m_window.Client()).value_or(std::array<std::uint32_t, 4>{});
    const auto motif = m_x.MotifHintsOf(m_window.Client());
    const auto size = [](const QSize& s) {
      return std::to_string(s.width()) + "x" + std::to_string(s.height());
    };
    std::ostringstream text;
    text << "outer " << outer.x() << "," << outer.y() << " " << size(outer.size()) << "; client "
         << size(m_watch.ClientSize()) << "; view " << size(m_window.View().size()) << "; extents "
         << extents[0] << "," << extents[1] << "," << extents[2] << "," << extents[3]
         << "; reparented " << (m_x.Outermost(m_window.Client()) != m_window.Client() ? 1 : 0)
         << "; Motif decorations " << (motif ? static_cast<long>(motif->decorations) : -1L)
         << "; hints fix it " << (HintsFixClientSize() ? 1 : 0);
    return text.str();
  }

  // In device pixels, to within one logical pixel's rounding.
  bool ViewFillsClient() {
    const qreal scale = m_window.Scale();
    const QSize view = m_window.View().size();
    const QSize client = m_watch.ClientSize();
    return std::abs(view.width() * scale - client.width()) < scale &&
           std::abs(view.height() * scale - client.height()) < scale;
  }
};

// Shown as soon as its native window is made, as the main frame is once the
// engine's view has had Qt make it anew: the window manager's answer for the
// frame may come before the map or after it, and either way the window
// settles at the requested geometry.
TEST_F(MainFrameTest, ShownBeforeFrameIsKnownSettlesAtRequestedOuterGeometry) {
  m_window.Show();
  EXPECT_TRUE(m_watch.RunUntil([this] { return HasSettled(); }));
}

// Shown as the framework shows it, the frame is taken off the outer size
// before the view is first laid out: the view is first sized for the client
// area it keeps, and the engine does not make the page's surface for a size
// that the window never has.
TEST_F(MainFrameTest, ViewIsFirstSizedForTheFramedClientArea) {
  ShowOnceFrameIsKnown();
  ASSERT_TRUE(m_watch.RunUntil([this] { return HasSettled(); }));
  const std::vector<QSize>& sizes = m_window.View().Sizes();
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.front(), m_window.View().size())
      << Described() << "; " << sizes.size() << " sizes";
}

// The window manager arrives after the window is up (it is restarted, or
// started late in the session) and frames it then.
TEST_F(MainFrameTest, FramedAfterShownSettlesAtRequestedOuterGeometry) {
  if (m_underWindowManager) {
    GTEST_SKIP() << "the window manager is there from the start";
  }
  m_window.Show();
  ASSERT_TRUE(m_watch.RunUntil([this] { return m_watch.MappedGeometry().has_value(); }));
  const TestOpenbox openbox(std::getenv("DISPLAY"));
  EXPECT_TRUE(m_watch.RunUntil(
      [this] { return m_x.Outermost(m_window.Client()) != m_window.Client() && HasSettled(); }));
}

// A fixed window keeps its outer size when the window manager takes its
// caption away (the user's "undecorate"): the client grows into the room.
// The user does so once the window is up where it belongs: a window manager
// that frames it elsewhere at first lets the program move it there.
TEST_F(MainFrameTest, KeepsOuterSizeWhenWindowManagerChangesFrame) {
  if (!m_underWindowManager) {
    GTEST_SKIP() << "no window manager to change the frame";
  }
  ShowOnceFrameIsKnown();
  ASSERT_TRUE(m_watch.RunUntil([this] { return HasSettled(); })) << Described();
  const QSize decorated = m_watch.ClientSize();
  const int changes = m_watch.FrameExtentsChanges();
  m_x.AddWindowState(m_window.Client(), "_OB_WM_STATE_UNDECORATED");
  EXPECT_TRUE(m_watch.RunUntil([&] {
    return m_watch.FrameExtentsChanges() > changes && m_watch.ClientSize() != decorated &&
           HasSettled();
  })) << Described()
      << "; decorated client " << decorated.width() << "x" << decorated.height();
  EXPECT_GT(m_watch.ClientSize().height(), decorated.height());
}

struct LengthCase {
  int outer;
  int extents;
  qreal scale;
  int client;
};

TEST(ClientLengthFor, ComesClosestToOuterLengthInDevicePixels) {
  const std::array cases = {
      LengthCase{527, 2, 1.0, 525},
      LengthCase{685, 21, 1.0, 664},
      // Extents are device pixels: at scale 2, two of them are one logical one.
      LengthCase{527, 2, 2.0, 526},
      // 1348 + 21 and 1350 + 21 miss 1370 by one each: the shorter.
      LengthCase{685, 21, 2.0, 674},
      // 658.75 wanted: 525 gives 656 + 2, 526 gives 658 (657.5 rounded up) + 2.
      LengthCase{527, 2, 1.25, 525},
      LengthCase{685, 21, 1.25, 668},
      LengthCase{527, 0, 1.25, 527},
      LengthCase{10, 30, 1.0, 0},
  };
  for (const LengthCase& length : cases) {
    EXPECT_EQ(ClientLengthFor(length.outer, length.extents, length.scale), length.client)
        << length.outer << " outer, " << length.extents << " extents, scale " << length.scale;
  }
}

struct FitCase {
  const char* name;
  QRect outer;
  QRect workArea;
  QRect fitted;
};

TEST(FitIntoWorkArea, KeepsWhatFitsAndFitsTheRest) {
  const std::array cases = {
      FitCase{"fits", {10, 10, 527, 685}, {0, 0, 1366, 768}, {10, 10, 527, 685}},
      FitCase{"too tall", {10, 10, 527, 685}, {0, 0, 800, 600}, {10, 0, 527, 600}},
      FitCase{"past a panel", {10, 10, 527, 685}, {0, 0, 1280, 688}, {10, 3, 527, 685}},
      FitCase{
          "off the far corner", {1200, 900, 402, 321}, {0, 0, 1280, 1024}, {878, 703, 402, 321}},
      FitCase{
          "before the near corner", {-1, -20, 402, 321}, {0, 24, 1280, 1000}, {0, 24, 402, 321}},
      FitCase{"wider and taller", {0, 0, 2106, 2741}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
  };
  for (const FitCase& fit : cases) {
    EXPECT_EQ(FitIntoWorkArea(fit.outer, fit.workArea), fit.fitted) << fit.name;
  }
}

TEST(LogicalPixelsWithin, LeavesOutPixelsThatReachPastTheArea) {
  EXPECT_EQ(LogicalPixelsWithin({0, 0, 1920, 1032}, 1.5), QRect(0, 0, 1280, 688));
  // 1031 / 1.5 = 687.3: the 688th logical pixel would reach past it.
  EXPECT_EQ(LogicalPixelsWithin({0, 0, 1920, 1031}, 1.5), QRect(0, 0, 1280, 687));
  // A panel at the top, 25 device pixels: the first whole logical pixel is the 17th.
  EXPECT_EQ(LogicalPixelsWithin({0, 25, 1920, 1055}, 1.5), QRect(0, 17, 1280, 703));
}

}  // namespace

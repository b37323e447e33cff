#include "TestOpenbox.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "TestChild.h"
#include "TestXClient.h"

namespace {

// The root window property that openbox's start-up command sets. Openbox
// runs the command once it has started; before, it may drop windows that
// map and requests for frame extents.
constexpr const char* kStartedProperty = "_QUORVEL_TEST_OPENBOX_STARTED";

// How long openbox may take to start before the fixture gives up: a
// watchdog, so that a window manager that never comes up fails the test.
constexpr std::chrono::seconds kStartWatchdog{30};

// Watches the root window's properties for the one that says openbox has
// started. It watches from before openbox starts, so that it cannot miss it.
class StartWatch {
 public:
  explicit StartWatch(const std::string& displayName)
      : m_x(displayName.c_str()), m_started(m_x.Atom(kStartedProperty)) {
    m_x.SelectEvents(m_x.Root(), XCB_EVENT_MASK_PROPERTY_CHANGE);
  }

  // True once openbox has said so; false when the watchdog fires first.
  [[nodiscard]] bool Wait() {
    return m_x.WaitForEvent(
        [this](const xcb_generic_event_t& event) {
          constexpr std::uint8_t kSentBit = 0x80;
          return (event.response_type & ~kSentBit) == XCB_PROPERTY_NOTIFY &&
                 reinterpret_cast<const xcb_property_notify_event_t&>(event).atom == m_started;
        },
        kStartWatchdog);
  }

 private:
  TestXClient m_x;
  xcb_atom_t m_started;
};

std::filesystem::path MakeTemporaryHome() {
  std::string home =
      (std::filesystem::temp_directory_path() / "quorvel-test-openbox-XXXXXX").string();
  if (mkdtemp(home.data()) == nullptr) {
    throw std::runtime_error("cannot make a HOME for openbox");
  }
  return home;
}

}  // namespace

TestOpenbox::TestOpenbox(const std::string& displayName) : m_home(MakeTemporaryHome()) {
  StartWatch watch(displayName);
  const std::string startedCommand =
      std::string("xprop -root -f ") + kStartedProperty + " 32c -set " + kStartedProperty + " 1";
  m_openbox = StartTestChild({"openbox", "--sm-disable", "--config-file", QUORVEL_TEST_OPENBOX_RC,
                              "--startup", startedCommand},
                             {"DISPLAY=" + displayName, "HOME=" + m_home.string(),
                              "XDG_CONFIG_HOME=" + (m_home / "config").string(),
                              "XDG_CACHE_HOME=" + (m_home / "cache").string(),
                              "XDG_DATA_HOME=" + (m_home / "data").string()});
  if (m_openbox < 0 || !watch.Wait()) {
    Stop();
    throw std::runtime_error("openbox did not start");
  }
}

TestOpenbox::~TestOpenbox() { Stop(); }

void TestOpenbox::Stop() {
  EndTestChild(m_openbox);
  std::error_code ignored;
  std::filesystem::remove_all(m_home, ignored);
}

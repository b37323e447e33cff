#include "TopLevelOpenbox.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "TopLevelChild.h"

namespace {

// The root window property that openbox's start-up command sets. Openbox
// runs the command once it has started; before, it may drop windows that
// map and requests for frame extents.
constexpr const char* kStartedProperty = "_QUORVEL_TEST_OPENBOX_STARTED";

// How long openbox may take to start before the fixture gives up: a
// watchdog, so that a window manager that never comes up fails the test.
constexpr std::chrono::seconds kStartWatchdog{30};

struct FreeDeleter {
  void operator()(void* pointer) const { std::free(pointer); }
};

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// Watches the root window's properties for the one that says openbox has
// started. It watches from before openbox starts, so that it cannot miss it.
class StartWatch {
 public:
  explicit StartWatch(const std::string& displayName)
      : m_connection(xcb_connect(displayName.c_str(), nullptr), &xcb_disconnect) {
    xcb_connection_t* connection = m_connection.get();
    if (xcb_connection_has_error(connection) != 0) {
      throw std::runtime_error("cannot connect to the test's X server");
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> atom(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(kStartedProperty)),
                        kStartedProperty),
        nullptr));
    m_started = atom == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : atom->atom;
  }

  // True once openbox has said so; false when the watchdog fires first.
  [[nodiscard]] bool Wait() const {
    const auto deadline = std::chrono::steady_clock::now() + kStartWatchdog;
    pollfd readable{xcb_get_file_descriptor(m_connection.get()), POLLIN, 0};
    for (;;) {
      const std::unique_ptr<xcb_generic_event_t, FreeDeleter> event(
          xcb_poll_for_event(m_connection.get()));
      if (event != nullptr) {
        if (IsStartedNotice(*event)) {
          return true;
        }
        continue;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (xcb_connection_has_error(m_connection.get()) != 0 || left.count() <= 0 ||
          poll(&readable, 1, static_cast<int>(left.count())) != 1) {
        return false;
      }
    }
  }

 private:
  [[nodiscard]] bool IsStartedNotice(const xcb_generic_event_t& event) const {
    constexpr std::uint8_t kSentBit = 0x80;
    return (event.response_type & ~kSentBit) == XCB_PROPERTY_NOTIFY &&
           reinterpret_cast<const xcb_property_notify_event_t&>(event).atom == m_started;
  }

  Connection m_connection;
  xcb_atom_t m_started = XCB_ATOM_NONE;
};

std::filesystem::path MakeTemporaryHome() {
  std::string home = (std::filesystem::temp_directory_path() / "quorvel-top-level-XXXXXX").string();
  if (mkdtemp(home.data()) == nullptr) {
    throw std::runtime_error("cannot make a HOME for openbox");
  }
  return home;
}

}  // namespace

TopLevelOpenbox::TopLevelOpenbox(const std::string& displayName) : m_home(MakeTemporaryHome()) {
  const StartWatch watch(displayName);
  const std::string startedCommand =
      std::string("xprop -root -f ") + kStartedProperty + " 32c -set " + kStartedProperty + " 1";
  m_openbox = StartTestChild({"openbox", "--sm-disable", "--config-file",
                              QUORVEL_TOP_LEVEL_OPENBOX_RC, "--startup", startedCommand},
                             {"DISPLAY=" + displayName, "HOME=" + m_home.string(),
                              "XDG_CONFIG_HOME=" + (m_home / "config").string(),
                              "XDG_CACHE_HOME=" + (m_home / "cache").string(),
                              "XDG_DATA_HOME=" + (m_home / "data").string()});
  if (m_openbox < 0 || !watch.Wait()) {
    Stop();
    throw std::runtime_error("openbox did not start");
  }
}

TopLevelOpenbox::~TopLevelOpenbox() { Stop(); }

void TopLevelOpenbox::Stop() {
  EndTestChild(m_openbox);
  std::error_code ignored;
  std::filesystem::remove_all(m_home, ignored);
}

// The example launcher: how a launching program starts Quorvel, learns why
// Quorvel's window went away, and asks Quorvel to close.
//
//   quorvel_example_launcher [--program PATH] [--no-read] [--gone] [OPTIONS...]
//
// It makes a small unmapped window, starts PATH (default: the `quorvel`
// beside the launcher, or else `quorvel` on PATH) as
// `PATH /hwnd=<that window's id> OPTIONS...` and then:
//   - prints `closing reason=N` for each notification Quorvel sends to that
//     window (0: view closed, 1: exit command, 2: frame closed);
//   - reads commands from stdin, one per line:
//       exit        posts the exit command (WM_COMMAND 57665) to Quorvel's frame
//       exit-sent   the same as a sent message
//       close-view  posts WM_CLOSE to Quorvel's browser view
//       close-view-sent  the same as a sent message
//   - prints `exited status=N` when the program ends (128 + signal number
//     when a signal ended it), and exits with 0; with 1 when the program
//     could not be started.
// It prints its own window's id on stderr as `launcher window=<id>`, and
// `launcher ready frame=<id> view=<id>` when Quorvel's ready event names its
// windows; from then on the commands go to those windows.
//
// --no-read   never read X events (Quorvel must not wait for a launcher)
// --gone      destroy the window right after starting the program
//
// The protocol: a window message to another process's window is one X11
// ClientMessage event, sent to that window with event mask 0 (so it goes to
// the client that created the window), format 32, type the atom
// _QUORVEL_WINDOW_MESSAGE, and data.l = {message, wParam, lParam, sent, 0}
// where sent is 1 for a sent message and 0 for a posted one. Quorvel's ready
// event is a ClientMessage of the same form but of type _QUORVEL_READY, with
// data.l = {frame, view, 0, 0, 0}; a launcher that gets none (an older
// Quorvel) finds the frame by the program's pid.

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/LauncherProtocol.h"
#include "x11/LauncherLink.h"
#include "x11/XcbAtoms.h"

namespace {

constexpr int kSignalBase = 128;

struct Options {
  std::string program;
  bool read_events = true;
  bool gone = false;
  std::vector<std::string> program_options;
};

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// What the launcher needs of the X connection, looked up once.
struct X11 {
  LauncherLink* link = nullptr;
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
  xcb_atom_t client_list = 0;  // _NET_CLIENT_LIST
  xcb_atom_t wm_pid = 0;       // _NET_WM_PID
  xcb_atom_t wm_state = 0;     // WM_STATE
};

// Quorvel's windows as its ready event named them; none until it came.
using Targets = ReadyEvent;

// The `quorvel` beside this launcher, as in a build tree's bin/ or after
// install; else the name alone, for execvp to look up on PATH.
std::string DefaultProgram() {
  std::string self(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
  if (length > 0) {
    self.resize(static_cast<size_t>(length));
    std::string beside = self.substr(0, self.rfind('/') + 1) + "quorvel";
    if (access(beside.c_str(), X_OK) == 0) {
      return beside;
    }
  }
  return "quorvel";
}

Options ParseOptions(const std::vector<std::string_view>& args) {
  Options options;
  options.program = DefaultProgram();
  size_t i = 0;
  for (; i < args.size(); ++i) {
    if (args[i] == "--program" && i + 1 < args.size()) {
      options.program = args[++i];
    } else if (args[i] == "--no-read") {
      options.read_events = false;
    } else if (args[i] == "--gone") {
      options.gone = true;
    } else {
      break;  // the rest goes to the program as given
    }
  }
  options.program_options.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  return options;
}

pid_t StartProgram(const Options& options, xcb_window_t window) {
  std::vector<std::string> argv = {options.program, "/hwnd=" + std::to_string(window)};
  argv.insert(argv.end(), options.program_options.begin(), options.program_options.end());
  std::vector<char*> c_argv;
  c_argv.reserve(argv.size() + 1);
  for (std::string& arg : argv) {
    c_argv.push_back(arg.data());
  }
  c_argv.push_back(nullptr);
  // The child writes exec's errno into the pipe; a successful exec closes it
  // unwritten.
  std::array<int, 2> exec_result{};
  if (pipe2(exec_result.data(), O_CLOEXEC) != 0) {
    std::cerr << "launcher: pipe: " << std::strerror(errno) << '\n';
    return -1;
  }
  const pid_t pid = fork();
  const int fork_error = errno;
  if (pid == 0) {
    execvp(c_argv[0], c_argv.data());
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(exec_result[1], &error, sizeof error);
    _exit(EXIT_FAILURE);
  }
  close(exec_result[1]);
  if (pid < 0) {
    std::cerr << "launcher: fork: " << std::strerror(fork_error) << '\n';
    close(exec_result[0]);
    return -1;
  }
  int error = 0;
  ssize_t got = 0;
  do {
    got = read(exec_result[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(exec_result[0]);
  if (got == sizeof error) {
    std::cerr << "launcher: cannot start " << options.program << ": " << std::strerror(error)
              << '\n';
    waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

std::vector<xcb_window_t> WindowList(const X11& x11, xcb_window_t window, xcb_atom_t property) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      x11.connection,
      xcb_get_property(x11.connection, 0, window, property, XCB_ATOM_WINDOW, 0, UINT32_MAX / 4),
      nullptr));
  if (reply == nullptr || reply->format != 32) {
    return {};
  }
  const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
  const auto count = static_cast<size_t>(xcb_get_property_value_length(reply.get())) / 4;
  return {windows, windows + count};
}

std::vector<xcb_window_t> Children(const X11& x11, xcb_window_t window) {
  const Reply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(x11.connection, xcb_query_tree(x11.connection, window), nullptr));
  if (tree == nullptr) {
    return {};
  }
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  return {children, children + xcb_query_tree_children_length(tree.get())};
}

uint32_t WindowPid(const X11& x11, xcb_window_t window) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      x11.connection,
      xcb_get_property(x11.connection, 0, window, x11.wm_pid, XCB_ATOM_CARDINAL, 0, 1), nullptr));
  if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) {
    return 0;
  }
  return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

// WM_CLASS holds two strings, instance and class, each ending in a zero byte.
bool HasQuorvelClass(const X11& x11, xcb_window_t window) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      x11.connection,
      xcb_get_property(x11.connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64),
      nullptr));
  if (reply == nullptr) {
    return false;
  }
  std::string_view value(static_cast<const char*>(xcb_get_property_value(reply.get())),
                         static_cast<size_t>(xcb_get_property_value_length(reply.get())));
  while (!value.empty()) {
    const size_t end = std::min(value.find('\0'), value.size());
    if (value.substr(0, end) == "quorvel") {
      return true;
    }
    value.remove_prefix(std::min(end + 1, value.size()));
  }
  return false;
}

bool HasWmState(const X11& x11, xcb_window_t window) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      x11.connection, xcb_get_property(x11.connection, 0, window, x11.wm_state, x11.wm_state, 0, 0),
      nullptr));
  return reply != nullptr && reply->type == x11.wm_state;
}

// The top-level windows as the window manager manages them: its
// _NET_CLIENT_LIST, in the order they were first shown, so the frame comes
// before any pop-up or message box of the same process. A window manager
// that keeps no such list (weston's, for XWayland's windows) still marks
// each window it manages with WM_STATE, on the window itself, which it may
// have put inside a frame of its own: a child of the root, or a child of
// one. Without a window manager they are the root's children.
std::vector<xcb_window_t> TopLevels(const X11& x11) {
  std::vector<xcb_window_t> top_levels = WindowList(x11, x11.root, x11.client_list);
  if (!top_levels.empty()) {
    return top_levels;
  }
  const std::vector<xcb_window_t> root_children = Children(x11, x11.root);
  for (const xcb_window_t child : root_children) {
    if (HasWmState(x11, child)) {
      top_levels.push_back(child);
      continue;
    }
    for (const xcb_window_t inner : Children(x11, child)) {
      if (HasWmState(x11, inner)) {
        top_levels.push_back(inner);
      }
    }
  }
  return top_levels.empty() ? root_children : top_levels;
}

// Quorvel's frame is a top-level window whose _NET_WM_PID is the program's
// pid. If no window has the pid (the program was started through a
// wrapper), the first with WM_CLASS "quorvel" is taken.
xcb_window_t FindFrame(const X11& x11, pid_t pid) {
  const std::vector<xcb_window_t> top_levels = TopLevels(x11);
  for (const xcb_window_t window : top_levels) {
    if (WindowPid(x11, window) == static_cast<uint32_t>(pid)) {
      return window;
    }
  }
  for (const xcb_window_t window : top_levels) {
    if (HasQuorvelClass(x11, window)) {
      return window;
    }
  }
  return XCB_WINDOW_NONE;
}

uint32_t ShownArea(const X11& x11, xcb_window_t window) {
  const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
      x11.connection, xcb_get_window_attributes(x11.connection, window), nullptr));
  const Reply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(x11.connection, xcb_get_geometry(x11.connection, window), nullptr));
  if (attributes == nullptr || geometry == nullptr ||
      attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
    return 0;
  }
  return uint32_t{geometry->width} * geometry->height;
}

// The browser view is a child window of the frame (xcb_query_tree). Other
// children may sit beside it (a status bar, for instance), and the view fills
// the frame's inside, so it is the shown child with the largest area; among
// equals, the first in xcb_query_tree's order (bottom of the stack first).
xcb_window_t FindView(const X11& x11, xcb_window_t frame) {
  xcb_window_t view = XCB_WINDOW_NONE;
  uint32_t view_area = 0;
  for (const xcb_window_t child : Children(x11, frame)) {
    const uint32_t area = ShownArea(x11, child);
    if (area > view_area) {
      view = child;
      view_area = area;
    }
  }
  return view;
}

// The ready event's windows; without one, the search by the program's pid.
Targets FoundTargets(const X11& x11, pid_t pid, const Targets& ready) {
  if (ready.frame != XCB_WINDOW_NONE) {
    return ready;
  }
  const xcb_window_t frame = FindFrame(x11, pid);
  return {frame, frame == XCB_WINDOW_NONE ? xcb_window_t{XCB_WINDOW_NONE} : FindView(x11, frame)};
}

void RunCommand(const X11& x11, pid_t pid, const Targets& ready, std::string_view command) {
  const bool exit = command == "exit" || command == "exit-sent";
  const bool sent = command == "exit-sent" || command == "close-view-sent";
  if (!exit && command != "close-view" && command != "close-view-sent") {
    std::cerr << "launcher: unknown command: " << command << '\n';
    return;
  }
  const Targets targets = FoundTargets(x11, pid, ready);
  const xcb_window_t target = exit ? targets.frame : targets.view;
  if (target == XCB_WINDOW_NONE) {
    std::cerr << "launcher: " << (exit ? "Quorvel's frame" : "Quorvel's view")
              << " window not found\n";
    return;
  }
  const bool delivered = exit ? x11.link->SendMessage(MSG{target, WM_COMMAND, ID_APP_EXIT, 0}, sent)
                              : x11.link->SendMessage(MSG{target, WM_CLOSE, 0, 0}, sent);
  if (!delivered) {
    std::cerr << "launcher: window " << target << " is gone\n";
  }
}

// Prints every notification among the events, as the program sent them
// (the tool quorvel-launch reports only the first), and keeps the windows
// the ready event names.
void TakeEvents(const std::vector<LauncherEvent>& events, Targets& ready) {
  for (const LauncherEvent& event : events) {
    if (const auto* closing = std::get_if<ClosingEvent>(&event)) {
      std::cout << "closing reason=" << closing->reason << std::endl;
    } else if (const auto* named = std::get_if<ReadyEvent>(&event)) {
      ready = *named;
      std::cerr << "launcher ready frame=" << ready.frame << " view=" << ready.view << std::endl;
    }
  }
}

int ExitStatus(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFSIGNALED(status) ? kSignalBase + WTERMSIG(status) : WEXITSTATUS(status);
}

// Splits what stdin gave into lines; a partial last line waits for more.
void RunCommands(const X11& x11, pid_t pid, const Targets& ready, std::string& pending) {
  for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
    RunCommand(x11, pid, ready, std::string_view(pending).substr(0, end));
    pending.erase(0, end + 1);
  }
}

// Waits on three things at once: X events, stdin and the program's end.
int Run(const X11& x11, const Options& options, pid_t pid) {
  // A pidfd becomes readable when the program ends (Linux 5.3). Debian 12's
  // <sys/pidfd.h> is not usable from C++, hence the system call itself.
  const auto program_end = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (program_end < 0) {
    std::cerr << "launcher: pidfd_open failed\n";
    return EXIT_FAILURE;
  }
  std::array<pollfd, 3> fds{{{xcb_get_file_descriptor(x11.connection), POLLIN, 0},
                             {STDIN_FILENO, POLLIN, 0},
                             {program_end, POLLIN, 0}}};
  if (!options.read_events) {
    fds[0].fd = -1;
  }
  std::string pending;
  Targets ready;
  while (true) {
    if (options.read_events) {
      TakeEvents(x11.link->TakeEvents(), ready);
    }
    if (xcb_connection_has_error(x11.connection) != 0) {
      fds[0].fd = -1;  // the X server is gone; the program will end too
    }
    xcb_flush(x11.connection);
    if (poll(fds.data(), fds.size(), -1) < 0) {
      continue;  // a signal; nothing else can make poll fail here
    }
    if (fds[2].revents != 0) {
      if (options.read_events) {
        TakeEvents(x11.link->TakeLastEvents(), ready);
      }
      std::cout << "exited status=" << ExitStatus(pid) << std::endl;
      close(program_end);
      return EXIT_SUCCESS;
    }
    if (fds[1].revents != 0) {
      std::array<char, 4096> buffer{};
      const ssize_t got = read(STDIN_FILENO, buffer.data(), buffer.size());
      if (got <= 0) {
        fds[1].fd = -1;  // end of the commands; keep waiting for the program
      } else {
        pending.append(buffer.data(), static_cast<size_t>(got));
        RunCommands(x11, pid, ready, pending);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(std::vector<std::string_view>(argv + 1, argv + argc));
  std::optional<LauncherLink> link = LauncherLink::Open();
  if (!link) {
    std::cerr << "launcher: cannot open the X display\n";
    return EXIT_FAILURE;
  }
  X11 x11;
  x11.link = &*link;
  x11.connection = link->Connection();
  x11.root = link->Root();
  x11.client_list = InternAtom(x11.connection, "_NET_CLIENT_LIST");
  x11.wm_pid = InternAtom(x11.connection, "_NET_WM_PID");
  x11.wm_state = InternAtom(x11.connection, "WM_STATE");

  std::cerr << "launcher window=" << link->Window() << std::endl;
  const pid_t pid = StartProgram(options, link->Window());
  if (pid < 0) {
    return EXIT_FAILURE;
  }
  if (options.gone) {
    link->DestroyWindow();
  }
  return Run(x11, options, pid);
}

// Sends window messages to X11 windows the way another process does, for the
// end-to-end tests:
//
//   quorvel_send_message WINDOW MESSAGE WPARAM LPARAM [--sent] [+ WINDOW ...]
//       one message, or several separated by "+", sent together in one
//       write so that they reach the receiver at once; exits 2 if a window
//       does not exist.
//   quorvel_send_message --flood N --seed S [--dry-run] WINDOW...
//       N messages of a random mix that Quorvel must survive, each to one of
//       the windows; prints one line per message so that a failure can be
//       replayed. Windows that are gone are skipped silently. --dry-run only
//       prints the messages, without a display, so that a test can work out
//       beforehand what they must do.
//   quorvel_send_message --event WINDOW TYPE [VALUE...]
//       one ClientMessage of another kind, as a hostile client may send it:
//       format 32, message type the atom TYPE, data.l the VALUEs (at most
//       five, the rest 0), each a number or else an atom's name
//       (WM_DELETE_WINDOW, XdndEnter, ...), sent with event mask 0.
//
// Numbers are decimal or 0x-prefixed hexadecimal. A message is one
// ClientMessage of type _QUORVEL_WINDOW_MESSAGE with data.l = {message,
// wParam, lParam, 1 if sent else 0, 0}, sent with event mask 0.

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string_view>
#include <vector>

namespace {

constexpr int kUsage = 1;
constexpr int kWindowGone = 2;
constexpr int kNoDisplay = 3;

constexpr uint32_t kWmCommand = 0x0111;
constexpr uint32_t kWmKeyDown = 0x0100;
constexpr uint32_t kBrowserClosing = 1025;

// The messages a launcher or a confused neighbour might send: WM_QUIT,
// WM_CLOSE, WM_COMMAND, WM_KEYDOWN and Quorvel's own notification.
constexpr std::array<uint32_t, 5> kMessages = {0x0012, 0x0010, kWmCommand, kWmKeyDown,
                                               kBrowserClosing};
// Command ids: the exit command, the frame's standard commands, and others.
constexpr std::array<uint32_t, 6> kCommandIds = {57665, 57600, 57601, 57634, 0, 32771};
// Virtual keys: Escape, Enter, F4, F5, Backspace, 'W'.
constexpr std::array<uint32_t, 6> kVirtualKeys = {0x1B, 0x0D, 0x73, 0x74, 0x08, 0x57};
constexpr std::array<uint32_t, 3> kReasons = {0, 1, 2};

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

// The same seed gives the same messages, so a failure can be replayed.
class Random {
 public:
  explicit Random(uint32_t seed) : engine_(seed) {}
  uint32_t Next() { return static_cast<uint32_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

struct Message {
  xcb_window_t window = 0;
  uint32_t message = 0;
  uint32_t wparam = 0;
  uint32_t lparam = 0;
  bool sent = false;
};

std::optional<uint32_t> ParseNumber(std::string_view text) {
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

xcb_atom_t MessageAtom(xcb_connection_t* connection) {
  constexpr std::string_view kName = "_QUORVEL_WINDOW_MESSAGE";
  const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, kName.size(), kName.data()), nullptr));
  if (reply == nullptr) {
    return XCB_ATOM_NONE;
  }
  return reply->atom;
}

xcb_void_cookie_t Send(xcb_connection_t* connection, xcb_atom_t type, const Message& message) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = message.window;
  event.type = type;
  event.data.data32[0] = message.message;
  event.data.data32[1] = message.wparam;
  event.data.data32[2] = message.lparam;
  event.data.data32[3] = message.sent ? 1 : 0;
  return xcb_send_event_checked(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                                reinterpret_cast<const char*>(&event));
}

// Half the time one of the values worth trying, otherwise any 32-bit value.
uint32_t Pick(Random& random, std::span<const uint32_t> interesting) {
  const uint32_t any = random.Next();
  return random.Next() % 2 == 0 ? interesting[any % interesting.size()] : any;
}

Message RandomMessage(Random& random, std::span<const xcb_window_t> windows) {
  Message message;
  message.window = windows[random.Next() % windows.size()];
  message.message = Pick(random, kMessages);
  switch (message.message) {
    case kWmCommand:
      message.wparam = Pick(random, kCommandIds);
      break;
    case kWmKeyDown:
      message.wparam = Pick(random, kVirtualKeys);
      break;
    default:
      message.wparam = random.Next();
  }
  message.lparam = message.message == kBrowserClosing ? Pick(random, kReasons) : random.Next();
  message.sent = random.Next() % 2 == 0;
  return message;
}

int SendAll(xcb_connection_t* connection, xcb_atom_t type, std::span<const Message> messages) {
  std::vector<xcb_void_cookie_t> cookies;
  cookies.reserve(messages.size());
  for (const Message& message : messages) {
    cookies.push_back(Send(connection, type, message));
  }
  int status = EXIT_SUCCESS;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const std::unique_ptr<xcb_generic_error_t, FreeReply> error(
        xcb_request_check(connection, cookies[i]));
    if (error != nullptr) {
      std::cerr << "quorvel_send_message: window " << messages[i].window << " does not exist\n";
      status = kWindowGone;
    }
  }
  return status;
}

// With no connection (a dry run) the messages are only printed.
int Flood(xcb_connection_t* connection, xcb_atom_t type, uint32_t count, uint32_t seed,
          std::span<const xcb_window_t> windows) {
  Random random(seed);
  for (uint32_t i = 0; i < count; ++i) {
    const Message message = RandomMessage(random, windows);
    if (connection != nullptr) {
      // Unchecked: a window that went away must not stop the flood.
      xcb_discard_reply(connection, Send(connection, type, message).sequence);
    }
    std::cout << "window=" << message.window << " message=" << message.message
              << " wparam=" << message.wparam << " lparam=" << message.lparam
              << " sent=" << (message.sent ? 1 : 0) << '\n';
  }
  if (connection == nullptr) {
    return EXIT_SUCCESS;
  }
  // One round trip: every message has reached the X server before we exit.
  const std::unique_ptr<xcb_get_input_focus_reply_t, FreeReply> reply(
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  return EXIT_SUCCESS;
}

int Usage() {
  std::cerr << "usage: quorvel_send_message WINDOW MESSAGE WPARAM LPARAM [--sent] [+ WINDOW ...]\n"
               "       quorvel_send_message --flood N --seed S [--dry-run] WINDOW...\n"
               "       quorvel_send_message --event WINDOW TYPE [VALUE...]\n";
  return kUsage;
}

xcb_atom_t AtomNamed(xcb_connection_t* connection, std::string_view name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
      nullptr));
  return reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
}

// args: WINDOW TYPE [VALUE...], checked by the caller to hold two to seven.
int SendEvent(xcb_connection_t* connection, std::span<const std::string_view> args) {
  const auto window = ParseNumber(args[0]);
  if (!window) {
    return Usage();
  }
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = *window;
  event.type = AtomNamed(connection, args[1]);
  for (std::size_t i = 2; i < args.size(); ++i) {
    const auto number = ParseNumber(args[i]);
    event.data.data32[i - 2] = number ? *number : AtomNamed(connection, args[i]);
  }
  const std::unique_ptr<xcb_generic_error_t, FreeReply> error(xcb_request_check(
      connection, xcb_send_event_checked(connection, 0, *window, XCB_EVENT_MASK_NO_EVENT,
                                         reinterpret_cast<const char*>(&event))));
  if (error != nullptr) {
    std::cerr << "quorvel_send_message: window " << *window << " does not exist\n";
    return kWindowGone;
  }
  return EXIT_SUCCESS;
}

struct Request {
  bool flood = false;
  bool dryRun = false;
  std::vector<Message> messages;      // messages sent together
  uint32_t count = 0;                 // a flood: how many,
  uint32_t seed = 0;                  //   from which seed,
  std::vector<xcb_window_t> windows;  //   to which windows
};

std::optional<Request> ParseFlood(std::span<const std::string_view> args) {
  const auto count = ParseNumber(args[1]);
  const auto seed = ParseNumber(args[3]);
  if (args[0] != "--flood" || args[2] != "--seed" || !count || !seed) {
    return std::nullopt;
  }
  Request request;
  request.flood = true;
  request.count = *count;
  request.seed = *seed;
  request.dryRun = args.size() > 4 && args[4] == "--dry-run";
  for (const std::string_view arg : args.subspan(request.dryRun ? 5 : 4)) {
    const auto window = ParseNumber(arg);
    if (!window) {
      return std::nullopt;
    }
    request.windows.push_back(*window);
  }
  return request.windows.empty() ? std::nullopt : std::optional(request);
}

std::optional<Message> ParseMessage(std::span<const std::string_view> args) {
  if (args.size() != 4 && args.size() != 5) {
    return std::nullopt;
  }
  const auto window = ParseNumber(args[0]);
  const auto message = ParseNumber(args[1]);
  const auto wparam = ParseNumber(args[2]);
  const auto lparam = ParseNumber(args[3]);
  const bool sent = args.size() == 5 && args[4] == "--sent";
  if (!window || !message || !wparam || !lparam || (args.size() == 5 && !sent)) {
    return std::nullopt;
  }
  return Message{*window, *message, *wparam, *lparam, sent};
}

std::optional<Request> ParseMessages(std::span<const std::string_view> args) {
  Request request;
  while (true) {
    const auto end =
        static_cast<std::size_t>(std::find(args.begin(), args.end(), "+") - args.begin());
    const std::optional<Message> message = ParseMessage(args.first(end));
    if (!message) {
      return std::nullopt;
    }
    request.messages.push_back(*message);
    if (end == args.size()) {
      return request;
    }
    args = args.subspan(end + 1);
  }
}

std::optional<Request> ParseRequest(std::span<const std::string_view> args) {
  if (args.size() >= 5 && args[0] == "--flood") {
    return ParseFlood(args);
  }
  return ParseMessages(args);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const bool event = !args.empty() && args[0] == "--event";
  constexpr std::size_t kMostEventArgs = 8;  // --event WINDOW TYPE and five values
  if (event && (args.size() < 3 || args.size() > kMostEventArgs)) {
    return Usage();
  }
  const std::optional<Request> request = event ? Request{} : ParseRequest(args);
  if (!request) {
    return Usage();
  }
  if (request->dryRun) {
    return Flood(nullptr, XCB_ATOM_NONE, request->count, request->seed, request->windows);
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    std::cerr << "quorvel_send_message: cannot open the X display\n";
    xcb_disconnect(connection);
    return kNoDisplay;
  }
  if (event) {
    const int status = SendEvent(connection, std::span(args).subspan(1));
    xcb_disconnect(connection);
    return status;
  }
  const xcb_atom_t type = MessageAtom(connection);
  const int status = request->flood
                         ? Flood(connection, type, request->count, request->seed, request->windows)
                         : SendAll(connection, type, request->messages);
  xcb_disconnect(connection);
  return status;
}

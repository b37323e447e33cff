// The wire format of window messages, byte for byte: what a launcher writes
// and reads.
#include "x11/WindowMessageProtocol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/Messages.h"

namespace {

using Delivery = RemoteTransport::Delivery;

constexpr xcb_atom_t kAtom = 371;
constexpr HWND kWindow = 0x00C00007;

// Puts delivery, window, message and both parameters into one string, so that a single comparison
// covers them all and a refusal reads as plain "rejected". A sent message 1025 to window 7 with
// parameters 0 and 2 gives "sent 7:1025(0,2)".
std::string Trace(const std::optional<WireWindowMessage>& wire) {
  if (!wire) {
    return "rejected";
  }
  const MSG& msg = wire->msg;
  return std::string(wire->delivery == Delivery::Sent ? "sent " : "posted ") +
         std::to_string(msg.hwnd) + ":" + std::to_string(msg.message) + "(" +
         std::to_string(msg.wParam) + "," + std::to_string(msg.lParam) + ")";
}

std::string DataOf(const xcb_client_message_event_t& event) {
  std::string trace;
  for (const std::uint32_t value : event.data.data32) {
    trace += std::to_string(value) + " ";
  }
  return trace;
}

// An event as a launcher would write it, field by field.
xcb_client_message_event_t LauncherEvent(std::vector<std::uint32_t> data) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = kWindow;
  event.type = kAtom;
  // The list may hold at most five values, as data32 has five slots and the index is not checked.
  // Slots that a shorter list leaves out stay 0.
  for (std::size_t i = 0; i < data.size(); ++i) {
    event.data.data32[i] = data[i];
  }
  return event;
}

TEST(WindowMessageProtocolTest, EncodingWritesTheDocumentedLayout) {
  const auto sent = EncodeWindowMessage(MSG{kWindow, WM_USER + 1, 0, 2}, Delivery::Sent, kAtom);
  EXPECT_EQ(sent.response_type, XCB_CLIENT_MESSAGE);
  EXPECT_EQ(sent.format, 32);
  EXPECT_EQ(sent.window, kWindow);
  EXPECT_EQ(sent.type, kAtom);
  // In order: the message (WM_USER is 1024, plus 1), wParam, lParam, the delivery flag, which is 1
  // for sent and 0 for posted, and a last word that stays 0.
  EXPECT_EQ(DataOf(sent), "1025 0 2 1 0 ");

  // Only the low 32 bits of each parameter travel.
  const auto posted = EncodeWindowMessage(
      MSG{kWindow, WM_CLOSE, WPARAM{0xFFFFFFFFU} + 6, LPARAM{-1}}, Delivery::Posted, kAtom);
  // 0xFFFFFFFF + 6 is 0x100000005 in a 64-bit WPARAM, whose low half is 5. The lParam of -1
  // becomes 32 set bits, printed unsigned as 4294967295.
  EXPECT_EQ(DataOf(posted), "16 5 4294967295 0 0 ");
}

TEST(WindowMessageProtocolTest, DecodingWidensWParamUnsignedAndLParamSigned) {
  struct Case {
    std::vector<std::uint32_t> data;
    std::string expected;
  };
  const std::string window = std::to_string(kWindow);
  // The same 32 bits must widen differently by position: 0xFFFFFFFF is 4294967295 as wParam but -1
  // as lParam. The last case sits at the sign boundary: 0x80000000 stays positive as wParam, and
  // 0x7FFFFFFF is the largest positive lParam.
  const std::vector<Case> cases = {
      {{1025, 0, 2, 1, 0}, "sent " + window + ":1025(0,2)"},
      {{16, 0, 0, 0, 0}, "posted " + window + ":16(0,0)"},
      {{1025, 0xFFFFFFFFU, 0xFFFFFFFFU, 0, 0}, "posted " + window + ":1025(4294967295,-1)"},
      {{1025, 0x80000000U, 0x7FFFFFFFU, 1, 0}, "sent " + window + ":1025(2147483648,2147483647)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Trace(DecodeWindowMessage(LauncherEvent(c.data), kAtom)), c.expected);
  }
}

TEST(WindowMessageProtocolTest, EventsThatTheServerDeliversDecodeAsTheLauncherSentThem) {
  // The X server marks every event that a client sent with the top bit of its
  // response type.
  xcb_client_message_event_t delivered = LauncherEvent({1025, 0, 2, 1, 0});
  // The response type goes from 33 to 161, so a decoder that compared it without masking the top
  // bit would refuse every message a launcher sends.
  delivered.response_type |= 0x80;
  EXPECT_EQ(Trace(DecodeWindowMessage(delivered, kAtom)),
            "sent " + std::to_string(kWindow) + ":1025(0,2)");
}

TEST(WindowMessageProtocolTest, EncodedMessagesDecodeToThemselves) {
  // Each parameter fits its 32-bit slot, wParam as unsigned and lParam as signed, down to the
  // lowest value -2147483648. A wider value would lose its upper half on the way and not come back
  // equal.
  const std::vector<WireWindowMessage> messages = {
      {MSG{kWindow, WM_USER + 1, 0, 2}, Delivery::Sent},
      {MSG{1, WM_CLOSE, 0xFFFFFFFFU, -2}, Delivery::Posted},
      {MSG{0xFFFFFFFFU, 0xFFFFFFFFU, 7, -2147483648}, Delivery::Sent},
  };
  for (const WireWindowMessage& message : messages) {
    const auto event = EncodeWindowMessage(message.msg, message.delivery, kAtom);
    EXPECT_EQ(Trace(DecodeWindowMessage(event, kAtom)), Trace(message));
  }
}

TEST(WindowMessageProtocolTest, MalformedEventsAreRejected) {
  struct Case {
    const char* what;
    xcb_client_message_event_t event;
    // What IsWindowMessageEvent must answer, which is a separate question from decoding. A client
    // message with the right type belongs to the protocol even when its format or data is bad, so
    // it can be claimed and dropped; another type or another kind of event does not belong.
    bool ofTheProtocol;
  };
  // Each case starts from an event that decodes, so its one change alone must be what causes the
  // refusal.
  const auto with = [](auto change) {
    xcb_client_message_event_t event = LauncherEvent({1025, 0, 2, 1, 0});
    change(event);
    return event;
  };
  const std::vector<Case> cases = {
      {"another message type", with([](auto& e) { e.type = kAtom + 1; }), false},
      {"no message type", with([](auto& e) { e.type = XCB_ATOM_NONE; }), false},
      {"format 8", with([](auto& e) { e.format = 8; }), true},
      {"format 16", with([](auto& e) { e.format = 16; }), true},
      {"format 0", with([](auto& e) { e.format = 0; }), true},
      {"sent flag 2", with([](auto& e) { e.data.data32[3] = 2; }), true},
      {"sent flag all ones", with([](auto& e) { e.data.data32[3] = 0xFFFFFFFFU; }), true},
      {"l[4] not 0", with([](auto& e) { e.data.data32[4] = 1; }), true},
      {"l[4] top bit", with([](auto& e) { e.data.data32[4] = 0x80000000U; }), true},
      {"property notify", with([](auto& e) { e.response_type = XCB_PROPERTY_NOTIFY; }), false},
      {"an error", with([](auto& e) { e.response_type = 0; }), false},
      {"a reply", with([](auto& e) { e.response_type = 1; }), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Trace(DecodeWindowMessage(c.event, kAtom)), "rejected") << c.what;
    xcb_generic_event_t generic{};
    // Keeps the copy below within bounds. Copying into a full generic event, instead of casting,
    // also avoids reading past the end of a smaller client message.
    static_assert(sizeof c.event <= sizeof generic);
    std::memcpy(&generic, &c.event, sizeof c.event);
    EXPECT_EQ(IsWindowMessageEvent(generic, kAtom), c.ofTheProtocol) << c.what;
  }
}

TEST(WindowMessageProtocolTest, NothingIsOfTheProtocolBeforeItsAtomIsKnown) {
  const xcb_client_message_event_t event = LauncherEvent({1025, 0, 2, 1, 0});
  xcb_client_message_event_t untyped = event;
  // Event type and atom are now both XCB_ATOM_NONE, so a bare equality test would match. Both
  // functions have to treat an unknown atom as matching nothing.
  untyped.type = XCB_ATOM_NONE;
  EXPECT_EQ(Trace(DecodeWindowMessage(untyped, XCB_ATOM_NONE)), "rejected");
  xcb_generic_event_t generic{};
  std::memcpy(&generic, &untyped, sizeof untyped);
  EXPECT_FALSE(IsWindowMessageEvent(generic, XCB_ATOM_NONE));
}

// The ready event as the launcher guide gives it: data.l[0] the frame,
// data.l[1] the view, the rest 0.
TEST(WindowMessageProtocolTest, TheReadyEventNamesTheFrameThenTheView) {
  const auto ready = EncodeReadyEvent(kWindow, 0x00E00001, 0x00E00009, kAtom);
  EXPECT_EQ(ready.response_type, XCB_CLIENT_MESSAGE);
  EXPECT_EQ(ready.format, 32);
  EXPECT_EQ(ready.window, kWindow);
  EXPECT_EQ(ready.type, kAtom);
  // 0x00E00001 and 0x00E00009 in decimal, frame first. The launcher's window is the event's
  // recipient and does not appear in the data.
  EXPECT_EQ(DataOf(ready), "14680065 14680073 0 0 0 ");
}

TEST(WindowMessageProtocolTest, OnlyAReadyEventOfItsTypeAndFormatNamesWindows) {
  struct Case {
    const char* what;
    xcb_client_message_event_t event;
    // The atom handed to the decoder, kept apart from the event's own type so that a case can make
    // both XCB_ATOM_NONE.
    xcb_atom_t readyAtom;
    std::string windows;
  };
  const auto with = [](auto change) {
    xcb_client_message_event_t event = LauncherEvent({0x00E00001, 0x00E00009, 0, 0, 0});
    change(event);
    return event;
  };
  // Leaves the event unchanged, for the case that must decode as written.
  const auto same = [](auto&) {};
  const std::vector<Case> cases = {
      {"as sent", with(same), kAtom, "14680065 14680073"},
      {"as the server delivers it", with([](auto& e) { e.response_type |= 0x80; }), kAtom,
       "14680065 14680073"},
      {"another message type", with([](auto& e) { e.type = kAtom + 1; }), kAtom, "none"},
      {"before its atom is known", with([](auto& e) { e.type = XCB_ATOM_NONE; }), XCB_ATOM_NONE,
       "none"},
      {"format 8", with([](auto& e) { e.format = 8; }), kAtom, "none"},
      {"property notify", with([](auto& e) { e.response_type = XCB_PROPERTY_NOTIFY; }), kAtom,
       "none"},
  };
  for (const Case& c : cases) {
    const std::optional<ReadyWindows> ready = DecodeReadyEvent(c.event, c.readyAtom);
    // An empty result becomes "none", so that accepted and refused cases share one comparison. The
    // order of the two numbers also shows whether frame and view were swapped.
    EXPECT_EQ(ready ? std::to_string(ready->mainWindow) + " " + std::to_string(ready->contentWindow)
                    : "none",
              c.windows)
        << c.what;
  }
}

}  // namespace

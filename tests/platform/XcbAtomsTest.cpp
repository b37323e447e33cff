// Atoms asked for together are the ones asked for one by one, each in its
// place: names the X server knows, one it makes on the spot, and one it
// predefines. Atoms asked for ahead are taken from their answers, without a
// request of their own.
#include "x11/XcbAtoms.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <unistd.h>
#include <array>
#include <string>
#include <string_view>

#include "TestXClient.h"

namespace {

TEST(XcbAtoms, InternedTogetherLandWhereInternedOneByOne) {
  const TestXClient client;
  const std::string fresh = "_QUORVEL_TEST_FRESH_" + std::to_string(::getpid());
  const std::array<std::string_view, 4> names = {"WM_PROTOCOLS", fresh, "_NET_WM_NAME", "WM_NAME"};

  const auto together = InternAtoms(client.Connection(), names);

  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_NE(together[i], xcb_atom_t{XCB_ATOM_NONE}) << names[i];
    EXPECT_EQ(together[i], InternAtom(client.Connection(), names[i])) << names[i];
  }
  EXPECT_EQ(together[3], xcb_atom_t{XCB_ATOM_WM_NAME});
}

// The number the connection's next request will carry: a request of its own
// tells it.
unsigned int NextSequence(xcb_connection_t* connection) {
  const xcb_get_input_focus_cookie_t probe = xcb_get_input_focus(connection);
  xcb_discard_reply(connection, probe.sequence);
  return probe.sequence + 1;
}

TEST(XcbAtoms, AskedForAheadAreTakenFromTheirAnswers) {
  const TestXClient client;
  const std::string fresh = "_QUORVEL_TEST_AHEAD_" + std::to_string(::getpid());
  const std::array<std::string_view, 2> ahead = {fresh, "_NET_WM_NAME"};
  const std::array<std::string_view, 3> asked = {"_NET_WM_NAME", "WM_PROTOCOLS", fresh};
  std::array<xcb_atom_t, 3> atoms{};
  unsigned int sent = 0;
  {
    const AtomPrefetch prefetch(client.Connection(), ahead);
    const unsigned int before = NextSequence(client.Connection());
    atoms = InternAtoms(client.Connection(), asked);
    // Only WM_PROTOCOLS was asked for again.
    sent = NextSequence(client.Connection()) - before - 1;
  }
  EXPECT_EQ(sent, 1U);
  for (std::size_t i = 0; i < asked.size(); ++i) {
    EXPECT_NE(atoms[i], xcb_atom_t{XCB_ATOM_NONE}) << asked[i];
    EXPECT_EQ(atoms[i], InternAtom(client.Connection(), asked[i])) << asked[i];
  }
}

// Once the prefetch is gone, or on another connection, names are asked for
// as ever, and an answer nobody took does not stand in for a later request.
TEST(XcbAtoms, AskedForAsEverOnceThePrefetchIsGone) {
  const TestXClient client;
  const TestXClient other;
  const std::array<std::string_view, 1> ahead = {"WM_PROTOCOLS"};
  xcb_atom_t onOther = XCB_ATOM_NONE;
  {
    const AtomPrefetch prefetch(client.Connection(), ahead);
    onOther = InternAtom(other.Connection(), "WM_PROTOCOLS");
  }
  const unsigned int before = NextSequence(client.Connection());
  const xcb_atom_t afterwards = InternAtom(client.Connection(), "WM_PROTOCOLS");
  EXPECT_EQ(NextSequence(client.Connection()) - before - 1, 1U);
  EXPECT_NE(afterwards, xcb_atom_t{XCB_ATOM_NONE});
  EXPECT_EQ(afterwards, onOther);
}

}  // namespace

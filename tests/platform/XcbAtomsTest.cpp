// Atoms asked for together are the ones asked for one by one, each in its
// place: names the X server knows, one it makes on the spot, and one it
// predefines.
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

}  // namespace

/*
 * Checks the two steps of choosing between software and hardware rendering. ForcedRendering turns
 * a setting's text into a choice or into none, and ChooseRendering decides from facts about the
 * machine. Both are tested through tables, so no GPU or X server is needed.
 */
#include "qt/RenderingBackend.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct ForcedCase {
  const char* value;
  std::optional<Rendering> forced;
};

// The match is exact and by case; anything else, even a near miss such as "Software", leaves the
// choice open and is not an error.
const ForcedCase kForcedCases[] = {
    {nullptr, std::nullopt},            // unset: decided by the machine
    {"", std::nullopt},                 // empty: the same
    {"auto", std::nullopt},             // asked to decide
    {"Software", std::nullopt},         // the words are lower case
    {"gpu", std::nullopt},              // not one of the words
    {"software", Rendering::Software},  // forced
    {"hardware", Rendering::Hardware},  // forced
};

TEST(RenderingBackend, OnlyTheTwoWordsForceAChoice) {
  for (const ForcedCase& forcedCase : kForcedCases) {
    EXPECT_EQ(ForcedRendering(forcedCase.value), forcedCase.forced)
        << (forcedCase.value != nullptr ? forcedCase.value : "(unset)");
  }
}

struct ChoiceCase {
  const char* machine;
  GraphicsFacts facts;
  Rendering rendering;
};

// {gpuDevice, localDisplay, dri3, nvidiaGlx}
const ChoiceCase kChoiceCases[] = {
    {"no GPU, Xvfb", {false, true, false, false}, Rendering::Software},
    {"no GPU, a server that claims DRI3", {false, true, true, false}, Rendering::Software},
    {"a GPU, Xvfb (no DRI3)", {true, true, false, false}, Rendering::Software},
    {"a GPU, Xorg with DRI3", {true, true, true, false}, Rendering::Hardware},
    {"a GPU, NVIDIA's Xorg", {true, true, false, true}, Rendering::Hardware},
    {"a GPU, a remote X server with DRI3", {true, false, true, false}, Rendering::Software},
    {"a GPU, a remote NVIDIA X server", {true, false, false, true}, Rendering::Software},
};

// Hardware takes a GPU device, a local display, and either DRI3 or NVIDIA's GLX. Each software
// case lacks at least one of these: the remote server with DRI3, for example, fails on
// localDisplay alone.
TEST(RenderingBackend, HardwareOnlyWithAGpuThatTheLocalXServerRendersOn) {
  for (const ChoiceCase& choiceCase : kChoiceCases) {
    EXPECT_EQ(ChooseRendering(choiceCase.facts), choiceCase.rendering) << choiceCase.machine;
  }
}

}  // namespace

#pragma once

#include <optional>

// How the process draws its windows and pages. A GL context that only a
// software rasteriser backs costs start-up time and memory and draws no
// faster than Qt's and the engine's own software paths, so on a display
// without a hardware GPU everything is drawn in software; with one, Qt's
// default hardware rendering stays.
enum class Rendering { Software, Hardware };

// QUORVEL_RENDERING=software|hardware forces a choice; unset, "auto" or
// anything else leaves it to what the machine and the display offer.
inline constexpr char kRenderingVariable[] = "QUORVEL_RENDERING";

// What a cheap look at the machine and the X server tells (no GL is loaded
// to find out).
struct GraphicsFacts {
  bool gpuDevice = false;     // a DRM render node, or NVIDIA's control device
  bool localDisplay = false;  // the X server is reached over a local socket
  bool dri3 = false;          // the X server offers DRI3: Mesa renders on the GPU
  bool nvidiaGlx = false;     // the X server runs NVIDIA's own GLX (NV-GLX)
};

// The choice the variable forces, if any.
std::optional<Rendering> ForcedRendering(const char* value);

// The choice when nothing is forced: hardware only when a GPU is here and
// the X server lets this process render on it directly.
Rendering ChooseRendering(const GraphicsFacts& facts);

// Looks at /dev for a GPU and, only when there is one, asks the X server of
// $DISPLAY which extensions it offers (one round trip).
GraphicsFacts ProbeGraphics();

// Decides (forced, else from ProbeGraphics) and sets Qt up for it: for
// software, no GL integration on xcb and Qt Quick's software back end. Must
// run before the QGuiApplication exists; returns the choice.
Rendering SetUpRendering();

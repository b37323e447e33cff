#include "RenderingBackend.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "x11/RenderingExtensions.h"

namespace {

// A DRM driver's render node, or NVIDIA's control device, which its driver
// creates whether or not it offers render nodes.
bool AnyGpuDevice() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("renderD")) {
      return true;
    }
  }
  return std::filesystem::exists("/dev/nvidiactl", error);
}

// xcb reaches ":N" and "unix:N" through its local socket; a host name means
// TCP, over which the GPU's buffers cannot be handed to the X server.
bool IsLocalDisplay(const char* display) {
  return display != nullptr &&
         (display[0] == ':' || std::string_view(display).starts_with("unix:"));
}

void SetUpSoftware() {
  qputenv("QT_XCB_GL_INTEGRATION", QByteArray("none"));
  qputenv("QT_QUICK_BACKEND", QByteArray("software"));
}

}  // namespace

std::optional<Rendering> ForcedRendering(const char* value) {
  const std::string_view asked = value != nullptr ? value : "";
  if (asked == "software") {
    return Rendering::Software;
  }
  if (asked == "hardware") {
    return Rendering::Hardware;
  }
  return std::nullopt;
}

Rendering ChooseRendering(const GraphicsFacts& facts) {
  const bool direct = facts.localDisplay && (facts.dri3 || facts.nvidiaGlx);
  return facts.gpuDevice && direct ? Rendering::Hardware : Rendering::Software;
}

GraphicsFacts ProbeGraphics() {
  GraphicsFacts facts;
  facts.gpuDevice = AnyGpuDevice();
  facts.localDisplay = IsLocalDisplay(std::getenv("DISPLAY"));
  if (facts.gpuDevice && facts.localDisplay) {
    const RenderingExtensions extensions = QueryRenderingExtensions();
    facts.dri3 = extensions.dri3;
    facts.nvidiaGlx = extensions.nvidiaGlx;
  }
  return facts;
}

Rendering SetUpRendering() {
  const std::optional<Rendering> forced = ForcedRendering(std::getenv(kRenderingVariable));
  const Rendering rendering = forced ? *forced : ChooseRendering(ProbeGraphics());
  if (rendering == Rendering::Software) {
    SetUpSoftware();
  }
  return rendering;
}

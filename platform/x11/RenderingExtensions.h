#pragma once

// The X server's extensions that let a client render on the GPU itself.
struct RenderingExtensions {
  bool dri3 = false;       // DRI3: Mesa renders on the GPU
  bool nvidiaGlx = false;  // NVIDIA's own GLX (NV-GLX)
};

// Asks the X server of $DISPLAY on a connection of its own, since it runs
// before Qt has one (one round trip). None when no server answers.
RenderingExtensions QueryRenderingExtensions();

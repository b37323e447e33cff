#pragma once

#include <QPoint>
#include <QSize>
#include <QtGlobal>

#include <optional>

class QWidget;

// Whether the user may resize a top-level window: only a window with a sizing
// border may. Any other keeps its size, and tells the window manager so
// (minimum = maximum size), which then offers neither resizing nor maximising.
enum class TopLevelSizing { Fixed, Resizable };

// Where a top-level window goes and how large it is, in logical pixels, as
// the original platform measures windows: the position is the frame's
// top-left corner and the size is the outer one, frame and caption included.
// Either may be left to the window manager.
struct TopLevelOuterGeometry {
  std::optional<QPoint> position;
  std::optional<QSize> size;
  TopLevelSizing sizing = TopLevelSizing::Fixed;
};

// Gives a top-level widget its outer geometry; Qt's own sizes leave the frame
// out. The frame is the _NET_FRAME_EXTENTS that the window manager reports:
// asked for as soon as the widget has its native window and read again just
// before the window is first mapped, so that it is usually mapped at its final
// size, and followed whenever the window manager changes it. Until extents are
// reported (and without a window manager) the client area is the whole outer
// size. A resizable window is sized once, by the first extents reported; a
// fixed one keeps its outer size whenever they change, size hints included.
// Meant for a window not shown yet: once shown, the window stays where it is
// and the window manager resizes it around its frame's corner.
void SetTopLevelOuterGeometry(QWidget& widget, const TopLevelOuterGeometry& geometry);

// The length in whole logical pixels that a client side needs so that it
// and `frameExtents` device pixels of frame come closest to `outerLength`
// logical pixels, at `scale` device pixels to the logical pixel (Qt rounds
// logical lengths to whole device pixels). Of two equally close lengths, the
// shorter, so that the window is never larger than asked for.
int ClientLengthFor(int outerLength, int frameExtents, qreal scale);

#pragma once

#include <QPoint>
#include <QRect>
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
// Either may be left to the window manager. Where no outer size is given, a
// client size may be: a page asks for its pop-up's content size.
struct TopLevelOuterGeometry {
  std::optional<QPoint> position;
  std::optional<QSize> size;
  std::optional<QSize> clientSize;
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
// The whole frame stays on the screen's work area: a geometry that does not
// fit there is fitted to it (FitIntoWorkArea), a fixed window staying fixed
// at the fitted size, so that no part of its content is out of reach.
// Given before the window is shown, the frame is placed as it is first
// mapped; given to a shown window, the window manager moves and resizes it.
// Afterwards the window stays where it is and the window manager resizes it
// around its frame's corner.
void SetTopLevelOuterGeometry(QWidget& widget, const TopLevelOuterGeometry& geometry);

// Takes in the frame that the window manager reports by now, as the Show
// event would, before a top-level widget is first shown: its children are
// then laid out and first shown at their final size, and the browser view
// among them makes its page's surface once. Qt's own showing sends the Show
// event only after the children have been shown.
void PrepareFirstShow(QWidget& widget);

// `outer` as it is where it fits in `workArea`; else no larger than the work
// area and moved the least way into it.
QRect FitIntoWorkArea(QRect outer, QRect workArea);

// The whole logical pixels that lie inside `deviceArea`, at `scale` device
// pixels to the logical pixel, on a screen whose corner is the origin.
QRect LogicalPixelsWithin(QRect deviceArea, qreal scale);

// The length in whole logical pixels that a client side needs so that it
// and `frameExtents` device pixels of frame come closest to `outerLength`
// logical pixels, at `scale` device pixels to the logical pixel (Qt rounds
// logical lengths to whole device pixels). Of two equally close lengths, the
// shorter, so that the window is never larger than asked for.
int ClientLengthFor(int outerLength, int frameExtents, qreal scale);

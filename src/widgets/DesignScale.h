#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QFont;
class QWidget;

// The windows are designed for the desktop font of 9 points at 96 dpi (DejaVu Sans, 12 pixels
// high). At a bigger font every window's designed geometry grows by one factor, as fixed-layout
// programs grow: places, sizes, minimum sizes and column widths alike, so that each window keeps
// its design's proportions and its texts fit. The factor is what the user's font needs against
// the designed one, by the width of a line of text and by the height of a line; it is never
// below 1, and at the designed font it is exactly 1, so that nothing moves.
double DesignScale();
// The factor for a font, measured as DesignScale() measures the application's font.
double DesignScaleFor(const QFont &font);

// A designed length, place or rectangle at the user's font. A rectangle's edges are scaled, so
// that controls designed side by side stay side by side.
int Scaled(int designed);
QPoint Scaled(const QPoint &designed);
QSize Scaled(const QSize &designed);
QRect Scaled(const QRect &designed);

// Scales a window or panel as its design built it: its own size and minimum and maximum sizes,
// and the place, size and limits of every control the design placed in it, the tree indentation
// and the pixel lengths of the style sheets. Called once, right after setupUi.
void ScaleDesign(QWidget *window);

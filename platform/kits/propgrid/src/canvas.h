#pragma once
// The painted Qt widget of the grid view (private to the kit).
#include "platform/ui/geometry.h"

class CXTPPropertyGridView;
struct PropGridCanvas;

// A widget over the whole client area of `view`'s window; null without one.
PropGridCanvas* CreatePropGridCanvas(CXTPPropertyGridView* view);
void DestroyPropGridCanvas(PropGridCanvas* canvas);
void PropGridCanvasResize(PropGridCanvas* canvas, int width, int height);
// Schedules a repaint of `rect` (null: everything).
void PropGridCanvasUpdate(PropGridCanvas* canvas, const RECT* rect);
void PropGridCanvasRepaintNow(PropGridCanvas* canvas);
// Modifier keys of the input event being handled.
bool PropGridShiftDown();
bool PropGridControlDown();
bool PropGridAltDown();

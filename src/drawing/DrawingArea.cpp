#include "drawing/DrawingArea.h"

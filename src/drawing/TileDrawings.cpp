#include "drawing/TileDrawings.h"

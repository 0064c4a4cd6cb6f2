#pragma once
// ASCII DXF (release 12, AC1009) of a drawing, in page units (inches, y upwards):
// a header with the extents, line-type, layer and text-style tables, and the
// entities LINE (lines), SOLID (filled areas: triangles and quadrilaterals; larger
// polygons as a fan of triangles, right for the convex ones the kit draws), and
// TEXT. Colours are the nearest AutoCAD colour index (black as 7, the foreground).
// Exclusive-or is ignored (drawn normally). Numbers do not depend on the locale.

#include <string>

#include "kit/metafile_common.h"

std::string KitDxfText(const KitMetafilePage& page);
// The colour index 1..255 nearest to a packed RGB value.
int KitDxfColourIndex(int rgb);

#pragma once
// Placeable Windows metafile (WMF) of a drawing: a 22-byte placeable header, the
// metafile header, then pen, brush and font objects, MOVETO/LINETO, POLYGON and
// TEXTOUT records. Logical units: 1440 per inch (fewer for pages above 22 inches
// so that every coordinate fits 16 bits), y downwards from the page's top left.
// Exclusive-or is ignored (drawn normally).

#include <string>

#include "kit/metafile_common.h"

// The file's bytes.
std::string KitWmfBytes(const KitMetafilePage& page);
// Logical units per inch that KitWmfBytes uses for `page`.
int KitWmfUnitsPerInch(const KitMetafilePage& page);

// The one instance of the shared graph attributes, holding the defaults from program start.

#include "graphs/axis_title_table.h"

AxisTitleTableRecord AxisTitleTable;

#pragma once
// File > Import > Well Log File: a resistivity log, one sample per row (depth
// and resistivity in chosen columns), into the well-log record with its
// running conductance and resistance summed down the hole (depths that fall,
// elevations, sum as the depths of the same layers); the whole log becomes one
// segment.
// Status TRUE: nothing imported, the record as it was.

#include <string>
#include <string_view>

#include "core/logical.h"
#include "core/well_log_record.h"
#include "exchange/flat_row_source.h"

void ImportFlatWellLogFile(WellLogRecord& w, Logical& status);

// Without dialogs. Columns: depth, resistivity. Rows with a resistivity of 0
// or below (or one that does not convert) are skipped; after the first sample
// a row whose depth does not convert ends the log. times1000: depths x 1000.
// A depth beyond single precision once scaled counts as one that does not
// convert, and a row whose running conductance or resistance would lie beyond
// single precision is skipped, so no sample holds an infinite value.
// Fewer than two samples: "Fewer than two samples read from " + name, TRUE.
Logical FlatWellLogFromSource(FlatRowSource& src, const FlatColumnChoice& choice, bool times1000,
                              const std::string& name, WellLogRecord& w);
Logical FlatWellLogFromText(std::string_view text, const FlatColumnChoice& choice, bool times1000,
                            const std::string& name, WellLogRecord& w);

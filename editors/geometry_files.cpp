/*
 * Reads and writes numeric text files of fixed-width fields under one GeometryFileLayout. Reading
 * opens the file through the kit, gathers bytes into LF-ended lines and parses each with
 * ReadFixedFields into entry `records` of every column buffer, stopping at the first unreadable
 * line or at maxRecords. Writing formats each column's entries with FormatFOrE in the same widths
 * and hands the whole text to ReplaceFileText.
 */
#include "editors/geometry_files.h"

#include <string>

#include "core/fixed_field_reader.h"
#include "core/fortran_format.h"
#include "core/ui/replace_file_text.h"
#include "kit/kit_files.h"
#include "kit/read_open.h"

namespace {

std::string Trimmed(std::string_view path) {
  std::string p(path);
  while (!p.empty() && p.back() == ' ') p.pop_back();
  return p;
}

}  // namespace

int ReadGeometryFile(std::string_view path, const GeometryFileLayout& layout,
                     std::vector<std::vector<float>>& buffers) {
  // Every slot starts at -999.0, so entries past the records read keep that marker.
  buffers.assign(static_cast<std::size_t>(layout.fields),
                 std::vector<float>(static_cast<std::size_t>(layout.maxRecords), -999.0f));
  const std::string name = KitFileNameOf(path);  // trailing blanks kept only for a file that has them
  // With no usable name the result is -1, as for a file that cannot be opened.
  if (name.empty()) return -1;
  int status = kKitReadFailed;
  const int handle = IFileOpen(name, kKitFileReadOnly, &status);
  if (handle < 0) {
    if (status == kKitReadNotAFile) return kGeometryNotAFile;
    if (status == kKitReadNoPermission) return kGeometryNoPermission;
    return status == kKitReadLinkNotFollowed ? kGeometryLinkNotFollowed : -1;
  }
  int records = 0;
  std::string line;
  std::vector<float> values(static_cast<std::size_t>(layout.fields));
  bool stop = false;
  auto takeLine = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (ReadFixedFields(line, layout.fields, layout.width, layout.decimals, values.data()) != 0) {
      stop = true;
      return;
    }
    for (int k = 0; k < layout.fields; ++k)
      buffers[static_cast<std::size_t>(k)][static_cast<std::size_t>(records)] =
          values[static_cast<std::size_t>(k)];
    ++records;
    // Stopping once the count reaches maxRecords keeps the next record's write inside the buffers.
    if (records >= layout.maxRecords) stop = true;
    line.clear();
  };
  char block[4096];
  bool pending = false;  // characters of a last line without LF
  while (!stop) {
    const int n = IFileRead(handle, block, static_cast<int>(sizeof block));
    if (n <= 0) break;
    for (int i = 0; i < n && !stop; ++i) {
      if (block[i] == '\n') {
        takeLine();
        pending = false;
      } else if (line.size() < 4096) {
        line.push_back(block[i]);  // only the first characters of a record are ever read
        pending = true;
      } else {
        pending = true;
      }
    }
  }
  // A last line without LF is parsed too, unless reading had already stopped.
  if (!stop && pending) takeLine();
  KitFileClose(handle);
  return records;
}

std::string WriteGeometryFile(std::string_view path, const GeometryFileLayout& layout,
                              const std::vector<std::vector<float>>& columns, int records) {
  if (records < 1) return {};
  std::string text;
  for (int r = 0; r < records; ++r) {
    for (int k = 0; k < layout.fields; ++k) {
      const auto& col = columns[static_cast<std::size_t>(k)];
      // A column shorter than `records` writes 0.0 for each entry it lacks.
      const float v = r < static_cast<int>(col.size()) ? col[static_cast<std::size_t>(r)] : 0.0f;
      // A value the fixed form would cut or fill with asterisks keeps seven digits in exponent form.
      text += FormatFOrE(v, layout.width, layout.decimals, false, NumberReading::kImpliedDecimals);
    }
    text += '\n';
  }
  // Trailing blanks come off the path here, so "A.GEO  " writes the file A.GEO.
  return ReplaceFileText(Trimmed(path), text);
}

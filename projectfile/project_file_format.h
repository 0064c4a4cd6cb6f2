#pragma once
// The project file (".ZTB"): an 8-byte magic, then tagged records, each a
// 20-byte header (tag, version, 0, payload length) and its payload, ending
// with ENDFILE (version 1, length 0). Little-endian; REAL is IEEE single,
// LOGICAL a 32-bit word (-1 / 0), texts blank-padded. Arrays are stored whole,
// first index fastest.

#include <cstdint>

#include "core/fixed_text.h"

using RecordTag = FixedText<8>;

constexpr int kRecordHeaderBytes = 20;

// The header of one record as it lies in the file.
struct ProjectFileRecord {
  RecordTag Tag;
  std::int32_t Version = 0;
  std::int32_t Reserved = 0;  // written 0, never read
  std::int32_t Length = 0;    // payload bytes
};

// Beginnings a reader accepts: the magic, the older magic, or (older still) a
// file that starts directly with the record MAINHEAD.
inline constexpr char kProjectMagic[] = "ZOLT    ";
inline constexpr char kOldProjectMagic[] = "Zolta   ";
inline constexpr char kOldFirstRecordTag[] = "MAINHEAD";

// Payload sizes of the fixed records.
constexpr int kModelOnDataBytes = 4;
constexpr int kFramePairBytes = 288;  // DATAAXES / MODLAXES: both frames of a graph (read only)

// MODLAXS2 is written as version 2, every other record as version 1.
constexpr int kSecondModelFrameVersion = 2;

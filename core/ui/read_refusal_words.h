#pragma once
// The line that a reader's open-failure message ends with when the name is, or
// leads to, a FIFO, a device node or a socket: no reader opens such a thing
// (kit/read_open.h), since a FIFO would wait for a writer for good.

inline constexpr char kNotAFileWords[] = "IT IS NOT A FILE";

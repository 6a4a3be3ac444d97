#pragma once
// Reading the binary deep-sky files: each file is read whole and taken apart field by field.
// A short final record is dropped and a record with a non-finite float is skipped; both are
// reported with one console line per file. Pure functions (no GL).

#include <foundation/LittleEndianReader.h>

#include <cstdint>
#include <string>
#include <vector>

// The largest deep-sky file read (the survey galaxies are about 5 MB).
inline constexpr std::size_t kMaxDeepSkyFileBytes = 256u * 1024u * 1024u;

// Reads the file whole; false when it does not open or exceeds the limit.
bool readDeepSkyFile(const std::string& path, std::vector<unsigned char>& bytes);

// Counts of what a reader left out of a file.
struct DroppedRecords {
    int shortTail = 0; // bytes of a final record too short to read
    int nonFinite = 0; // records skipped for a NaN or infinite float
};

// One console line naming the file and what was left out; nothing when nothing was.
void reportDroppedRecords(const std::string& file, const DroppedRecords& dropped);
// One console line: the file is malformed and was not used.
void reportMalformedFile(const std::string& file, const char* why);

// Reads `count` floats into `out`; false at the end of the data. `finite` is cleared when one of
// them is not finite (they are all read).
bool readFloats(LittleEndianReader& reader, float* out, int count, bool& finite);

// A number no call gave before (never 0): a catalogue stamps what it loads with one, so that a
// drawer holding a copy of its data (a buffer object, measures) tells an older load from the
// current one, even across a reset of the catalogue. GUI thread.
unsigned nextDataStamp();

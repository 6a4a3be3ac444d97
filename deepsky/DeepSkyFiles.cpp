/*
 * Helpers shared by the deep-sky readers: whole-file reads capped at kMaxDeepSkyFileBytes, console
 * reports of dropped records and unused files, a float reader that flags non-finite values, and a
 * process-wide load stamp.
 */
#include <deepsky/DeepSkyFiles.h>

#include <cmath>
#include <cstdio>

bool readDeepSkyFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    return readWholeFile(path, bytes, kMaxDeepSkyFileBytes);
}

void reportDroppedRecords(const std::string& file, const DroppedRecords& dropped)
{
    if (dropped.shortTail > 0)
        std::fprintf(
            stderr, "%s: a short final record of %d bytes was dropped\n", file.c_str(), dropped.shortTail);
    if (dropped.nonFinite > 0)
        std::fprintf(
            stderr, "%s: %d records with a non-finite value were skipped\n", file.c_str(), dropped.nonFinite);
}

void reportMalformedFile(const std::string& file, const char* why)
{
    std::fprintf(stderr, "%s: %s; the file is not used\n", file.c_str(), why);
}

bool readFloats(LittleEndianReader& reader, float* out, int count, bool& finite)
{
    for (int i = 0; i < count; ++i) {
        if (!reader.readFloat(out[i]))
            return false;
        // Reading goes on after a NaN or infinity, so all `count` floats are consumed and the next
        // record starts in place.
        if (!std::isfinite(out[i]))
            finite = false;
    }
    return true;
}

unsigned nextDataStamp()
{
    // Starts at 0, so the first stamp is 1.
    static unsigned stamp = 0;
    return ++stamp;
}

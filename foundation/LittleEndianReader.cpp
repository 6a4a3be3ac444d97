/*
 * Defines the file-reading helper declared beside the reader by passing straight to
 * readRegularFile.
 */
#include <foundation/LittleEndianReader.h>

#include <foundation/RegularFile.h>

bool readWholeFile(const std::string& path, std::vector<unsigned char>& bytes, std::size_t maxSize)
{
    return readRegularFile(path, maxSize, bytes);
}

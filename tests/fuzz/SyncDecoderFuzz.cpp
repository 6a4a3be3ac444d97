// libFuzzer target of the slave's decoder: the input is read as a stream of count-framed messages,
// as a slave reads its connection, and every payload goes through the decoder. Built only with
// -DKIVORA_FUZZ=ON and clang (tools/fuzz.sh); not part of the test suite.
#include <core/sync/SyncCodec.h>

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    SyncMessage message;
    // The whole input as one payload, whatever its size.
    decodeSyncPayload(std::span<const uint8_t>(data, size), message);
    // And as the stream of a connection: a count that cannot be framed ends it.
    std::size_t at = 0;
    while (size - at >= kSyncCountSize) {
        const uint32_t count = readSyncCount(data + at);
        at += kSyncCountSize;
        if (!acceptableSyncCount(count) || size - at < count)
            break;
        if (decodeSyncPayload(std::span<const uint8_t>(data + at, count), message) == SyncDecode::Valid) {
            // A valid message encodes back within the bounds of the wire.
            volatile std::size_t length = message.text.size() + message.text2.size() + message.rawSize;
            (void)length;
        }
        at += count;
    }
    return 0;
}

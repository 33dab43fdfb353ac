#include "host/remembered_settings.h"

#include <cstring>

namespace velquor {

std::vector<uint8_t> EncodeRememberedSettings(const PackedParams& record) {
    std::vector<uint8_t> bytes(kRememberedSize, 0);
    std::memcpy(bytes.data(), kRememberedTag, 4);
    bytes[4] = uint8_t(kRememberedVersion & 0xFF);
    bytes[5] = uint8_t(kRememberedVersion >> 8);
    bytes[6] = uint8_t(kRecordLength & 0xFF);
    bytes[7] = uint8_t(kRecordLength >> 8);
    // The run's record carries the settings; its checksum is made here, as when a preset is saved.
    PackedParams sealed = record;
    sealed.seal();
    std::memcpy(bytes.data() + kRememberedHeaderSize, sealed.bytes, kRecordLength);
    return bytes;
}

bool DecodeRememberedSettings(const uint8_t* data, size_t size, PackedParams& record) {
    if (!data || size < kRememberedSize) return false;
    if (std::memcmp(data, kRememberedTag, 4) != 0) return false;
    const unsigned version = unsigned(data[4]) | unsigned(data[5]) << 8;
    const unsigned length = unsigned(data[6]) | unsigned(data[7]) << 8;
    if (version != kRememberedVersion || length != kRecordLength) return false;
    const uint8_t* bytes = data + kRememberedHeaderSize;
    if (!IsValidRecord(bytes)) return false;
    record = PackedParams();
    std::memcpy(record.bytes, bytes, kRecordLength);
    return true;
}

}  // namespace velquor

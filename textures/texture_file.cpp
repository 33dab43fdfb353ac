#include "textures/texture_file.h"

#include <cstring>
#include <ctime>

#include "base/checksum.h"
#include "platform/file_system.h"

namespace velquor {

namespace {
constexpr uint64_t kFileTimeUnixEpoch = 116444736000000000ull;  // 1970-01-01 as FILETIME
constexpr uint64_t kFileTimePerSecond = 10000000ull;
constexpr size_t kChecksumFieldOffset = 84;
}  // namespace

uint32_t TextureChecksum(const uint8_t* data, size_t length) { return RollingChecksum(data, length); }

uint32_t HeaderChecksumOf(const uint8_t raw[kTextureHeaderSize]) {
    uint32_t sum = RollingChecksum(raw, kChecksumFieldOffset);
    return RollingChecksum(raw + kChecksumFieldOffset + 4, kTextureHeaderSize - 2 - (kChecksumFieldOffset + 4), sum);
}

bool IsValidTextureHeader(const uint8_t raw[kTextureHeaderSize]) {
    return LoadU32(raw) == kTextureMagic && LoadU32(raw + kChecksumFieldOffset) == HeaderChecksumOf(raw) &&
           !(LoadU32(raw + 60) & kRejectFlag);
}

void ParseTextureHeader(const uint8_t raw[kTextureHeaderSize], TextureHeader& h) {
    h.magic = LoadU32(raw);
    h.id = LoadU32(raw + 4);
    std::memcpy(h.name, raw + 8, kTextureNameField);
    h.stampMinutes = LoadU32(raw + 32);
    std::memcpy(h.stats.bytes, raw + 36, sizeof h.stats.bytes);
    h.flags = LoadU32(raw + 60);
    h.created = uint64_t(LoadU32(raw + 64)) | uint64_t(LoadU32(raw + 68)) << 32;
    h.sortTime = uint64_t(LoadU32(raw + 72)) | uint64_t(LoadU32(raw + 76)) << 32;
    h.dataSize = LoadU32(raw + 80);
    h.headerChecksum = LoadU32(raw + 84);
    h.reserved0 = LoadU32(raw + 88);
    h.reserved1 = LoadU32(raw + 92);
    h.height = LoadU16(raw + 96);
    h.width = LoadU16(raw + 98);
    h.channels = LoadU16(raw + 100);
    h.formatTag = LoadU16(raw + 102);
}

void SerializeTextureHeader(const TextureHeader& h, uint8_t raw[kTextureHeaderSize]) {
    StoreU32(raw, h.magic);
    StoreU32(raw + 4, h.id);
    std::memcpy(raw + 8, h.name, kTextureNameField);
    StoreU32(raw + 32, h.stampMinutes);
    std::memcpy(raw + 36, h.stats.bytes, sizeof h.stats.bytes);
    StoreU32(raw + 60, h.flags);
    StoreU32(raw + 64, uint32_t(h.created));
    StoreU32(raw + 68, uint32_t(h.created >> 32));
    StoreU32(raw + 72, uint32_t(h.sortTime));
    StoreU32(raw + 76, uint32_t(h.sortTime >> 32));
    StoreU32(raw + 80, h.dataSize);
    StoreU32(raw + 84, h.headerChecksum);
    StoreU32(raw + 88, h.reserved0);
    StoreU32(raw + 92, h.reserved1);
    StoreU16(raw + 96, h.height);
    StoreU16(raw + 98, h.width);
    StoreU16(raw + 100, h.channels);
    StoreU16(raw + 102, h.formatTag);
}

void SetTextureName(TextureHeader& header, const char* name) {
    std::memset(header.name, 0, sizeof header.name);
    if (!name) return;
    for (size_t i = 0; i + 1 < sizeof header.name && name[i]; ++i) header.name[i] = name[i];
}

size_t MemoryByteSource::readAt(uint64_t offset, void* dst, size_t n) const {
    if (offset >= size_) return 0;
    size_t available = size_t(size_ - offset);
    if (n > available) n = available;
    std::memcpy(dst, data_ + offset, n);
    return n;
}

FileByteSource::FileByteSource(std::FILE* file) : file_(file) {
    if (file_ && std::fseek(file_, 0, SEEK_END) == 0) {
        long end = std::ftell(file_);
        if (end > 0) size_ = uint64_t(end);
    }
}

size_t FileByteSource::readAt(uint64_t offset, void* dst, size_t n) const {
    if (!file_ || offset >= size_ || offset > uint64_t(0x7FFFFFFF)) return 0;
    if (std::fseek(file_, long(offset), SEEK_SET) != 0) return 0;
    return std::fread(dst, 1, n, file_);
}

RecordKind ReadTextureRecord(const ByteSource& source, uint32_t offset, TextureRecord& record) {
    uint8_t raw[kTextureHeaderSize];
    size_t got = source.readAt(offset, raw, sizeof raw);
    if (offset == 0 && got >= 4 && raw[0] == 0xFF && raw[1] == 0xD8 && raw[2] == 0xFF && raw[3] == 0xE0)
        return RecordKind::PlainJpeg;
    if (got < sizeof raw || !IsValidTextureHeader(raw)) return RecordKind::Invalid;

    ParseTextureHeader(raw, record.header);
    record.header.name[kTextureNameField - 1] = '\0';
    std::memset(record.thumbnail, 0, sizeof record.thumbnail);
    source.readAt(uint64_t(offset) + kTextureHeaderSize, record.thumbnail, sizeof record.thumbnail);

    // Offsets are 32-bit; a record that would end past 4 GiB has no successor.
    uint64_t dataOffset = uint64_t(offset) + kRecordPrefixSize;
    uint64_t next = dataOffset + record.header.dataSize;
    record.dataOffset = dataOffset <= 0xFFFFFFFFull ? uint32_t(dataOffset) : 0;
    record.nextOffset = 0;
    if (record.dataOffset && next <= 0xFFFFFFFFull) {
        uint8_t peek[kTextureHeaderSize];
        if (source.readAt(next, peek, sizeof peek) == sizeof peek && LoadU32(peek) == kTextureMagic)
            record.nextOffset = uint32_t(next);
    }
    return RecordKind::Valid;
}

std::vector<TextureRecord> ReadAllTextureRecords(const ByteSource& source) {
    std::vector<TextureRecord> records;
    uint32_t offset = 0;
    for (;;) {
        TextureRecord record;
        if (ReadTextureRecord(source, offset, record) != RecordKind::Valid) break;
        records.push_back(record);
        // Each successor lies strictly after its predecessor's data, so the walk always ends.
        if (record.nextOffset <= record.dataOffset) break;
        offset = record.nextOffset;
    }
    return records;
}

TextureHeader MakeTextureHeader(const NewTextureRecord& r) {
    TextureHeader h;
    h.magic = kTextureMagic;
    SetTextureName(h, r.name);
    h.stampMinutes = r.stampMinutes;
    h.stats = r.stats;
    h.flags = r.flags;
    h.created = h.sortTime = r.created;
    h.dataSize = r.jpegSize;
    h.id = (r.sourceId == kPlaceholderId || r.sourceId == kInputImageId) ? TextureChecksum(r.jpeg, r.jpegSize)
                                                                          : r.sourceId;
    h.height = r.height;
    h.width = r.width;
    h.channels = r.channels;
    h.formatTag = r.formatTag;
    uint8_t raw[kTextureHeaderSize];
    SerializeTextureHeader(h, raw);
    h.headerChecksum = HeaderChecksumOf(raw);
    return h;
}

void AppendTextureRecord(const NewTextureRecord& r, std::vector<uint8_t>& out) {
    uint8_t raw[kTextureHeaderSize];
    SerializeTextureHeader(MakeTextureHeader(r), raw);
    out.insert(out.end(), raw, raw + sizeof raw);
    if (r.thumbnail)
        out.insert(out.end(), r.thumbnail, r.thumbnail + kThumbnailSize);
    else
        out.insert(out.end(), kThumbnailSize, uint8_t(0));
    if (r.jpeg && r.jpegSize) out.insert(out.end(), r.jpeg, r.jpeg + r.jpegSize);
}

int WriteTextureFile(const char* path, const NewTextureRecord& record) {
    if (!path || !*path) return 0;
    std::vector<uint8_t> bytes;
    AppendTextureRecord(record, bytes);
    std::FILE* f = OpenFileByName(path, "wb");
    if (!f) return 0;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) RemoveFileByName(path);
    return ok ? 1 : 0;
}

FileTime FileTimeFromUnixSeconds(int64_t seconds) {
    return kFileTimeUnixEpoch + uint64_t(seconds) * kFileTimePerSecond;
}

int64_t UnixSecondsFromFileTime(FileTime time) {
    return (int64_t(time) - int64_t(kFileTimeUnixEpoch)) / int64_t(kFileTimePerSecond);
}

FileTime CurrentFileTime() { return FileTimeFromUnixSeconds(int64_t(std::time(nullptr))); }

uint32_t StampMinutesOf(FileTime time) {
    // Civil date from days since 1970-01-01 (proleptic Gregorian), without the C library's time zone handling.
    int64_t secs = UnixSecondsFromFileTime(time);
    int64_t days = secs >= 0 ? secs / 86400 : (secs - 86399) / 86400;
    int64_t rem = secs - days * 86400;
    int64_t z = days + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int64_t day = doy - (153 * mp + 2) / 5 + 1;
    int64_t month = mp < 10 ? mp + 3 : mp - 9;
    int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    int64_t hour = rem / 3600, minute = (rem % 3600) / 60;
    return uint32_t(((((year * 12 + month) * 31 + day) * 24 + hour) * 60) + minute);
}

}  // namespace velquor

#pragma once
// The ".8tx" texture library format: records laid end to end, each a 104-byte header, a 40 x 40 thumbnail (blue,
// green, red, rows top to bottom) and the texture's JPEG data. No file header, count or index.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "textures/colour_stats.h"

namespace velquor {

constexpr uint32_t kTextureMagic = 0xABCDEF12u;
constexpr size_t kTextureHeaderSize = 104;
constexpr int kThumbnailSide = 40;
constexpr size_t kThumbnailSize = kThumbnailSide * kThumbnailSide * 3;  // 4800
constexpr size_t kRecordPrefixSize = kTextureHeaderSize + kThumbnailSize;  // 4904: where the JPEG data starts
constexpr size_t kTextureNameField = 24;  // at most 23 characters and a NUL
constexpr uint16_t kStoredFormatTag = 0x3220;
constexpr uint16_t kPlaceholderFormatTag = 0x3232;

// Header flags.
constexpr uint32_t kFactoryFlag = 1u;  // part of the factory set; the collection refuses to remove it
constexpr uint32_t kRejectFlag = 2u;   // readers treat the record as invalid
constexpr uint32_t kMarkerFlag = 4u;   // written with the factory flag for the tilde name marker; never interpreted

// Ids 0 and 1 belong to the two virtual patterns and are never stored.
constexpr uint32_t kPlaceholderId = 0;
constexpr uint32_t kInputImageId = 1;

// Windows FILETIME: 100 ns intervals since 1601-01-01 UTC.
using FileTime = uint64_t;

// The header of one record, as fields. Stored little-endian at the offsets noted.
struct TextureHeader {
    uint32_t magic = 0;                       // 0
    uint32_t id = 0;                          // 4: TextureChecksum of the JPEG data
    char name[kTextureNameField] = {};        // 8
    uint32_t stampMinutes = 0;                // 32
    ColourStats stats;                        // 36
    uint32_t flags = 0;                       // 60
    FileTime created = 0;                     // 64
    FileTime sortTime = 0;                    // 72: key of the display order
    uint32_t dataSize = 0;                    // 80
    uint32_t headerChecksum = 0;              // 84
    uint32_t reserved0 = 0;                   // 88
    uint32_t reserved1 = 0;                   // 92
    uint16_t height = 0;                      // 96 (height before width)
    uint16_t width = 0;                       // 98
    uint16_t channels = 0;                    // 100
    uint16_t formatTag = 0;                   // 102
};

// The rolling checksum used for texture ids and header checksums (the same code as the parameter checksum).
uint32_t TextureChecksum(const uint8_t* data, size_t length);

void ParseTextureHeader(const uint8_t raw[kTextureHeaderSize], TextureHeader& header);
void SerializeTextureHeader(const TextureHeader& header, uint8_t raw[kTextureHeaderSize]);
// Checksum over bytes 0-83 and 88-101 of a stored header.
uint32_t HeaderChecksumOf(const uint8_t raw[kTextureHeaderSize]);
// Magic right, checksum right, reject flag clear.
bool IsValidTextureHeader(const uint8_t raw[kTextureHeaderSize]);

// Sets the name field: at most 23 characters, the rest zero-filled.
void SetTextureName(TextureHeader& header, const char* name);

// Random-access bytes of a file or of a buffer.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t size() const = 0;
    // Copies up to n bytes from offset; returns how many were available.
    virtual size_t readAt(uint64_t offset, void* dst, size_t n) const = 0;
};

class MemoryByteSource : public ByteSource {
public:
    MemoryByteSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint64_t size() const override { return size_; }
    size_t readAt(uint64_t offset, void* dst, size_t n) const override;

private:
    const uint8_t* data_;
    size_t size_;
};

// Reads an open stdio file (binary mode); the caller keeps it open and closes it.
class FileByteSource : public ByteSource {
public:
    explicit FileByteSource(std::FILE* file);
    uint64_t size() const override { return size_; }
    size_t readAt(uint64_t offset, void* dst, size_t n) const override;

private:
    std::FILE* file_;
    uint64_t size_ = 0;
};

enum class RecordKind {
    Invalid,    // too short, wrong magic, wrong checksum or reject flag: reading of the file stops
    Valid,      // a texture record
    PlainJpeg,  // the source starts with FF D8 FF E0: a JPEG file, not a library
};

// One record as read from a source.
struct TextureRecord {
    TextureHeader header;
    uint8_t thumbnail[kThumbnailSize] = {};  // missing bytes of a cut-short thumbnail read as 0
    uint32_t dataOffset = 0;                 // where the JPEG data starts
    uint32_t nextOffset = 0;                 // the next record's start, 0 when this is the last one
};

// Reads the record at offset. For a valid record the name's byte 23 is forced to NUL and the next-record rule is
// applied: the next record starts right after the JPEG data when 104 bytes can be read there and begin with the
// magic. PlainJpeg is reported only for a source whose first four bytes are FF D8 FF E0, read at offset 0.
RecordKind ReadTextureRecord(const ByteSource& source, uint32_t offset, TextureRecord& record);

// All valid records of a source, in file order, up to the first invalid one.
std::vector<TextureRecord> ReadAllTextureRecords(const ByteSource& source);

// What a new one-record file holds before the header is finished.
struct NewTextureRecord {
    const char* name = "";
    uint32_t flags = 0;
    uint32_t sourceId = 0;   // kept unless 0 or 1, then replaced by the checksum of the JPEG data
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t channels = 3;
    uint16_t formatTag = kStoredFormatTag;
    ColourStats stats;
    FileTime created = 0;    // also the sort time
    uint32_t stampMinutes = 0;
    const uint8_t* thumbnail = nullptr;  // kThumbnailSize bytes, or nullptr for a zero thumbnail
    const uint8_t* jpeg = nullptr;
    uint32_t jpegSize = 0;
};

// The finished header of a new record (id, checksum and everything else filled in).
TextureHeader MakeTextureHeader(const NewTextureRecord& record);
// Appends header, thumbnail and JPEG data to out.
void AppendTextureRecord(const NewTextureRecord& record, std::vector<uint8_t>& out);
// Writes a new file holding exactly one record. Returns 1 on success, 0 on failure (a partial file is removed).
int WriteTextureFile(const char* path, const NewTextureRecord& record);

// Current UTC time as FILETIME, and the creation stamp in minutes of a UTC time.
FileTime CurrentFileTime();
FileTime FileTimeFromUnixSeconds(int64_t seconds);
int64_t UnixSecondsFromFileTime(FileTime time);
uint32_t StampMinutesOf(FileTime time);

// Little-endian helpers for the fixed layouts.
inline uint16_t LoadU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t LoadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void StoreU16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
inline void StoreU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

}  // namespace velquor

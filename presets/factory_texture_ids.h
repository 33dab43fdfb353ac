#pragma once
// Library ids of the factory textures: the checksum of each texture's JPEG data, which the library generator fits to
// the id. The factory presets name their surface texture and background pattern by these ids, so that a preset
// finds its texture in any collection that holds the factory library.
#include <cstdint>

namespace velquor {

constexpr uint32_t kBackground03Id = 0xCDEE6FA5;
constexpr uint32_t kBackground04Id = 0x994B9D19;
constexpr uint32_t kBackground05Id = 0x85AD67ED;
constexpr uint32_t kBackground06Id = 0x8FD03E47;
constexpr uint32_t kBackground07Id = 0x42FF8D64;
constexpr uint32_t kBackground09Id = 0x2CCE99C2;
constexpr uint32_t kCellsGreenId = 0xA3088193;
constexpr uint32_t kChessBoard2Id = 0xB6B9EA5D;
constexpr uint32_t kFlowersId = 0x85FB9A0B;
constexpr uint32_t kFrameworkId = 0x974F141D;
constexpr uint32_t kGray14Id = 0xB9772185;
constexpr uint32_t kHeapId = 0x8CF929CD;
constexpr uint32_t kStuccoId = 0xA4785B77;
constexpr uint32_t kTileU0015Id = 0x685531DE;
constexpr uint32_t kTileU0023Id = 0x8E1D28C9;
constexpr uint32_t kTileU0028Id = 0x2718B41C;
constexpr uint32_t kTileU0042Id = 0xCD7FA681;
constexpr uint32_t kTileU0051Id = 0x4210B4C4;
constexpr uint32_t kTileU0055Id = 0xF9F81C93;
constexpr uint32_t kTileU0059Id = 0x9B1DF6B1;
constexpr uint32_t kTileU0062Id = 0xA9769B5F;

}  // namespace velquor

/*
 * Computes a CRC-32 byte by byte from a table built at compile time.
 */
#include "image/crc32.h"

#include <array>

namespace {

// Entry i is the register that eight shift steps make from i.
constexpr std::array<uint32_t, 256> crc32_table() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t r = i;
    for (int pas = 0; pas < 8; ++pas) r = (r & 1u) ? (r >> 1) ^ 0xEDB88320u : r >> 1;
    table[i] = r;
  }
  return table;
}

constexpr std::array<uint32_t, 256> table_crc32 = crc32_table();

}  // namespace

uint32_t crc32_maj(uint32_t crc, const void* octets, size_t longueur) {
  const unsigned char* p = static_cast<const unsigned char*>(octets);
  // Undoes the inversion that ended the previous call, so a checksum can be passed back in; with
  // no bytes, the two inversions cancel and crc returns unchanged.
  uint32_t r = ~crc;
  for (size_t i = 0; i < longueur; ++i) r = table_crc32[(r ^ p[i]) & 0xFFu] ^ (r >> 8);
  return ~r;
}

// The standard CRC-32 (reflected, polynomial 0xEDB88320), the same function
// as zlib's crc32(), continuation included.
#ifndef KELVANE_IMAGE_CRC32_H_
#define KELVANE_IMAGE_CRC32_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

// The checksum `crc` continued over `longueur` bytes at `octets`. Starting
// from 0 over A and then over B gives the checksum of A followed by B.
uint32_t crc32_maj(uint32_t crc, const void* octets, size_t longueur);

inline uint32_t crc32_maj(uint32_t crc, std::string_view texte) {
  return crc32_maj(crc, texte.data(), texte.size());
}

#endif  // KELVANE_IMAGE_CRC32_H_

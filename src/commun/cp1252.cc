/*
 * Maps Windows-1252 bytes to code points and code points to UTF-8; point_cp1252 then ajouter_utf8,
 * byte by byte, converts a text.
 */
#include "commun/cp1252.h"

namespace {

// The code points of the bytes 0x80 to 0x9F.
const uint16_t kDe80A9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

uint32_t point_cp1252(unsigned char octet) {
  // Only 0x80 to 0x9F use the table: 0x80 reads entry 0, 0x20AC, while 0xE9 comes back unchanged.
  return octet >= 0x80 && octet < 0xA0 ? kDe80A9F[octet - 0x80] : octet;
}

bool cp1252_attribue(unsigned char octet) {
  return octet != 0x81 && octet != 0x8D && octet != 0x8F && octet != 0x90 && octet != 0x9D;
}

void ajouter_utf8(uint32_t point, std::string& sortie) {
  if (point < 0x80) {
    sortie.push_back(static_cast<char>(point));
  } else if (point < 0x800) {
    sortie.push_back(static_cast<char>(0xC0 | (point >> 6)));
    sortie.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else {
    // Three bytes carry 16 bits, split 4, 6 and 6: 0x20AC gives E2 82 AC.
    sortie.push_back(static_cast<char>(0xE0 | (point >> 12)));
    sortie.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    sortie.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  }
}

// Windows-1252, the code page of every text kelvane holds, and UTF-8.
#ifndef KELVANE_COMMUN_CP1252_H_
#define KELVANE_COMMUN_CP1252_H_

#include <cstdint>
#include <string>

// The Unicode code point of the byte `octet` by the WHATWG encoding
// standard's windows-1252 table: 0x80 is U+20AC; the five bytes the code
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) are the C1 controls
// of the same numbers; every other byte is its own code point.
uint32_t point_cp1252(unsigned char octet);

// Whether the code page gives `octet` a character: all bytes but those five.
bool cp1252_attribue(unsigned char octet);

// Appends to `sortie` the UTF-8 bytes of `point`, below 0x10000.
void ajouter_utf8(uint32_t point, std::string& sortie);

#endif  // KELVANE_COMMUN_CP1252_H_

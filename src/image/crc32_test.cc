/*
 * Checks the CRC-32 against fixed values, and against zlib where its header is found, both in one
 * call and continued over pieces.
 */
#include "image/crc32.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#if __has_include(<zlib.h>)
#include <zlib.h>
#define KELVANE_AVEC_ZLIB 1
#endif

namespace {

TEST(Crc32, EmptyTextAndEmptyRun) {
  EXPECT_EQ(crc32_maj(0, ""), 0u);
  // A null pointer is allowed with length 0, since the loop then reads nothing.
  EXPECT_EQ(crc32_maj(0x12345678u, nullptr, 0), 0x12345678u);
  EXPECT_EQ(crc32_maj(0, "123456789"), 0xCBF43926u);  // the CRC-32 check value
  EXPECT_EQ(crc32_maj(crc32_maj(0, "12345"), "6789"), 0xCBF43926u);
}

#ifdef KELVANE_AVEC_ZLIB
uint32_t zlib_crc(const std::string& s) {
  return static_cast<uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

TEST(Crc32, AgreesWithZlibOnRandomDataOfEveryLength) {
  std::mt19937 alea(20261221);
  // The step grows with the length: 0 to 7 one by one, then 9, 11, 13, 15, 18, so short inputs are
  // covered densely.
  for (size_t longueur = 0; longueur < 2000; longueur += 1 + longueur / 7) {
    std::string donnees(longueur, '\0');
    for (char& c : donnees) c = static_cast<char>(alea() & 0xFF);
    EXPECT_EQ(crc32_maj(0, donnees), zlib_crc(donnees)) << "length " << longueur;
  }
}

TEST(Crc32, ContinuingOverPiecesGivesTheChecksumOfTheWhole) {
  std::mt19937 alea(7);
  std::string texte(5000, '\0');
  for (char& c : texte) c = static_cast<char>(alea() & 0xFF);
  uint32_t crc = 0;
  size_t debut = 0;
  while (debut < texte.size()) {
    // A piece may be empty, which must leave the checksum as it was; the minimum stops the last
    // piece at the end of the text.
    const size_t morceau = std::min<size_t>(alea() % 300, texte.size() - debut);
    crc = crc32_maj(crc, texte.data() + debut, morceau);
    debut += morceau;
  }
  EXPECT_EQ(crc, zlib_crc(texte));
}

#endif

}  // namespace

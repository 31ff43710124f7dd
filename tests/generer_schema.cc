// Prints the SQL of a random schema of the randomised tests, for the
// Windows tests, which compare both builds on the same schemas.
// Usage: kelvane_generer_schema SEED OWNER
#include <cstdio>
#include <cstdlib>
#include <string>

#include "schema_aleatoire.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SEED OWNER\n", argv[0]);
    return 1;
  }
  const std::string sql = generateur(static_cast<unsigned int>(std::strtoul(argv[1], nullptr, 10)), argv[2]).sql();
  std::fwrite(sql.data(), 1, sql.size(), stdout);
  return 0;
}

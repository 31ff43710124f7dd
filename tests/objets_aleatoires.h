// Random stand-in schemas of tables with their indexes, comments and
// sequences, and a random drift of one, for the way back's randomised test.
#ifndef KELVANE_TESTS_OBJETS_ALEATOIRES_H_
#define KELVANE_TESTS_OBJETS_ALEATOIRES_H_

#include <string>

// The inserts into the dictionary tables (with the index columns of
// standin/proprietes.sql added first) of a schema of `proprietaire` drawn
// from `graine`: tables and a view; indexes unique, bitmap, reverse,
// descending, function-based, invisible, unusable, of a domain, keys'
// indexes (of generated names too), never two on one column list of a
// table; comments of tables, of the view and of columns holding quotes,
// ";" ending a line, lines "/" or beginning with "#" or "@", lines near
// the longest SQL*Plus reads; sequences
// ascending and descending, an identity column's. With `derive` other than
// 0 the same schema drifted as drawn from `derive`: objects kept, changed,
// dropped or added, a table or a column dropped with what stands on it,
// sequences gone on (their last number moved within their bounds).
std::string objets_aleatoires(unsigned int graine, unsigned int derive, const std::string& proprietaire);

#endif  // KELVANE_TESTS_OBJETS_ALEATOIRES_H_

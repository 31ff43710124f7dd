/*
 * Computes one flag per section: first those the option selects, then the same less the ones
 * marked as not read.
 */
#include "image/section_image.h"

sections_presentes sections_du_run(bool etendues) {
  sections_presentes s{};
  for (int i = 0; i < kNombreSections; ++i) s[static_cast<size_t>(i)] = etendues || !section_etendue(i);
  return s;
}

sections_presentes sections_lues(bool etendues, const sections_presentes& non_lues) {
  sections_presentes s = sections_du_run(etendues);
  for (size_t i = 0; i < s.size(); ++i) s[i] = s[i] && !non_lues[i];
  return s;
}

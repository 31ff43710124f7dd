#include "image/section_image.h"

sections_presentes sections_du_run(bool etendues) {
  sections_presentes s{};
  for (int i = 0; i < kNombreSections; ++i) s[static_cast<size_t>(i)] = etendues || !section_etendue(i);
  return s;
}

// gf_fishart: draws every fish picture of the game (eggs, babies, adults, in every tint) from
// the catalogue and the per-species descriptions, plus optional contact sheets for review.
#include <cstdlib>
#include <iostream>
#include <string>

#include "generator.hpp"

namespace {

void usage() {
  std::cerr << "usage: gf_fishart --out RES_DIR --catalogue Fish_Data_Updated.txt --species fish_looks.json\n"
               "                  [--tuning Fish_Tuning.json] [--contact-sheet DIR] [--only NAME[,NAME...]] [--preview FILE] [--jobs N]\n";
}

}  // namespace

int main(int argc, char** argv) {
  fishart::Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&](std::string& dst) {
      if (i + 1 >= argc) {
        usage();
        std::exit(2);
      }
      dst = argv[++i];
    };
    if (a == "--out")
      next(o.out);
    else if (a == "--catalogue")
      next(o.catalogue);
    else if (a == "--species")
      next(o.species);
    else if (a == "--tuning")
      next(o.tuning);
    else if (a == "--contact-sheet")
      next(o.contact_sheet);
    else if (a == "--only")
      next(o.only);
    else if (a == "--preview")
      next(o.preview);
    else if (a == "--jobs") {
      std::string j;
      next(j);
      o.jobs = unsigned(std::max(1, std::atoi(j.c_str())));
    } else {
      usage();
      return 2;
    }
  }
  if (o.out.empty() || o.catalogue.empty() || o.species.empty()) {
    usage();
    return 2;
  }
  return fishart::run(o);
}

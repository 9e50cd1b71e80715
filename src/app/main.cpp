#include "engine/App.h"

int main(int argc, char** argv) { return gf::run_app(argc, argv); }

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
  CLI::App app{"Grillhaus: an idle factory game"};
  CLI11_PARSE(app, argc, argv);
  std::cout << "Grillhaus cannot open its window yet. What is built so far runs headless\n"
               "and is exercised by the test suite (scripts/test).\n";
  return 0;
}

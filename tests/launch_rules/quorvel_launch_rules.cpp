// The launch rules on the command line, for the end-to-end tests: reads a raw
// command-line text on standard input and writes, without a newline, what
// the rules give it.
//   quorvel_launch_rules body           the request body
//   quorvel_launch_rules option NAME    the value of /NAME=
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "LaunchRules.h"

int main(int argc, char** argv) {
  const std::string text{std::istreambuf_iterator<char>(std::cin),
                         std::istreambuf_iterator<char>()};
  const std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "body" && argc == 2) {
    std::cout << launch_rules::RequestOf(text).body;
  } else if (what == "option" && argc == 3) {
    std::cout << launch_rules::OptionValue(text, argv[2]);
  } else {
    std::cerr << "usage: quorvel_launch_rules body | option NAME < TEXT\n";
    return EXIT_FAILURE;
  }
  return std::cout.flush() ? EXIT_SUCCESS : EXIT_FAILURE;
}

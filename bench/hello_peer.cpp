// The yardstick for start-up: the least a C++ program on a terminal does, a greeting
// through iostream, then a wait for a key so that it ends as QUORBEL is ended.
#include <iostream>

int main() {
  std::cout << "Hello from C++: press any key" << std::endl;
  std::cin.get();
  return 0;
}

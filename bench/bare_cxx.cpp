// process_bench's yardstick: the least a C++ program that writes a line does, linked with the
// same C++ library as tonvera-sheet (libstdc++) and nothing else.

#include <iostream>

int main() { std::cout << "x\n"; }

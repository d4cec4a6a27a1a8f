/*
 * Hands the command line to `runArkusze` and exits with its result.
 */
#include "arkusze_start.h"

int main(int argc, char** argv) { return tonvera::runArkusze(argc, argv); }

/*
 * Hands the arguments to executer, whose result becomes the exit status.
 */
#include "execution.h"

int main(int argc, char** argv) { return executer(argc, argv); }

// One run of the program, from the banner to the exit status.
#ifndef KELVANE_EXECUTION_H_
#define KELVANE_EXECUTION_H_

// Runs kelvane with the command line `argv` and returns the exit status: 0
// when every step succeeded, 1 at the first failure. The password is
// overwritten in `argv` once it has been copied.
int executer(int argc, char** argv);

#endif  // KELVANE_EXECUTION_H_
